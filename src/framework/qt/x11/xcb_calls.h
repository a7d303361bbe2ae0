// The few X protocol calls the Qt backend makes on its own, with replies that free themselves.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace framework::qt {

struct FreeDeleter {
  void operator()(void* reply) const { std::free(reply); }  // NOLINT: xcb replies are malloc'd
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeDeleter>;

// The atom of `name`, made when the server has none yet; XCB_ATOM_NONE when there is no answer.
inline xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
      nullptr));
  return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// At most `longs` 32-bit units of the window's property, of `type` (XCB_GET_PROPERTY_TYPE_ANY
// for any).
inline ReplyPtr<xcb_get_property_reply_t> Property(xcb_connection_t* connection,
                                                   xcb_window_t window, xcb_atom_t property,
                                                   xcb_atom_t type, std::uint32_t longs) {
  return ReplyPtr<xcb_get_property_reply_t>(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, type, 0, longs), nullptr));
}

}  // namespace framework::qt
