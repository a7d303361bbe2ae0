/*
 * Talks to the X server over Qt's own xcb connection, and returns early without touching anything
 * when Qt is not on X11. FrameExtentsQuestion sends _NET_REQUEST_FRAME_EXTENTS to the root when it
 * is made, and Answer later polls the window's _NET_FRAME_EXTENTS property for the result.
 */
#include "framework/qt/x11/x11_window.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string_view>
#include <thread>

#include "framework/qt/x11/xcb_calls.h"

namespace framework::qt {
namespace {

// The window manager answers at once when it answers at all; a busy machine gets a while.
constexpr auto kAnswerWait = std::chrono::milliseconds(1000);
// Short steps first: the answer usually comes within a fraction of a millisecond.
constexpr auto kFirstPollStep = std::chrono::microseconds(100);
// Polling starts at 100 µs and doubles up to this cap: 100, 200, 400, 800, 1600, then 2000 µs
// steps until the one-second deadline.
constexpr auto kLastPollStep = std::chrono::microseconds(2000);

// Scans up to 4096 atoms of the root's _NET_SUPPORTED; a missing list, or one not of 32-bit items,
// counts as no support.
bool Supports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature) {
  const auto supported =
      Property(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
  if (supported == nullptr || supported->format != 32) {
    return false;
  }
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
  const int count = xcb_get_property_value_length(supported.get()) / 4;
  for (int i = 0; i < count; ++i) {
    if (atoms[i] == feature) {
      return true;
    }
  }
  return false;
}

// Null when there is no application object or it does not run on X11.
xcb_connection_t* X11Connection() {
  const auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace

void WriteTitleAsUtf8(QWidget& window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) {
    return;
  }
  const QByteArray title = window.windowTitle().toUtf8();
  // Format 8 with the byte count, so the UTF-8 bytes go in unchanged, typed UTF8_STRING.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      XCB_ATOM_WM_NAME, Atom(connection, "UTF8_STRING"), 8,
                      static_cast<std::uint32_t>(title.size()), title.constData());
  xcb_flush(connection);
}

void SendQueuedRequests() {
  if (xcb_connection_t* connection = X11Connection()) {
    xcb_flush(connection);
  }
}

FrameExtentsQuestion::FrameExtentsQuestion(QWidget& window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) {
    return;
  }
  const auto native = static_cast<xcb_window_t>(window.winId());
  // The tree reply names the root the request must go to.
  const ReplyPtr<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, native), nullptr));
  if (tree == nullptr) {
    return;
  }
  const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
  if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
      !Supports(connection, tree->root, request)) {
    return;
  }

  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = native;
  message.type = request;
  // Sent to the root with both substructure masks, where the window manager takes client requests.
  xcb_send_event(connection, 0, tree->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
  // Stored only once the message is out; m_extents left at zero tells Answer nothing was asked.
  m_window = native;
  m_extents = extents;
}

std::optional<QMargins> FrameExtentsQuestion::Answer() {
  if (m_answer) {
    return *m_answer;
  }
  // An empty inner answer is cached before waiting, so a late or missing answer costs the wait
  // once and later calls return nothing at once.
  m_answer.emplace();
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr || m_extents == XCB_ATOM_NONE) {
    return std::nullopt;
  }
  const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
  auto step = kFirstPollStep;
  while (true) {
    const auto answer = Property(connection, m_window, m_extents, XCB_ATOM_CARDINAL, 4);
    if (answer != nullptr && answer->format == 32 &&
        xcb_get_property_value_length(answer.get()) == 16) {
      // left, right, top, bottom
      const auto* sides = static_cast<const std::uint32_t*>(xcb_get_property_value(answer.get()));
      // The property holds left, right, top, bottom; QMargins takes left, top, right, bottom, so
      // sides {4, 4, 24, 4} become QMargins(4, 24, 4, 4).
      m_answer.emplace(QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]),
                                static_cast<int>(sides[1]), static_cast<int>(sides[3])));
      return *m_answer;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return std::nullopt;
    }
    std::this_thread::sleep_for(step);
    step = std::min(step * 2, kLastPollStep);
  }
}

}  // namespace framework::qt
