#include "framework/qt/x11/x11_selection.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "framework/qt/x11/xcb_calls.h"

namespace framework::qt {
namespace {

struct Disconnect {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

enum class Encoding { Utf8, Latin1 };

struct Target {
  std::string_view name;
  Encoding encoding;
};

// The forms a text is asked for, best first: the toolkit's own order for plain text.
constexpr std::array kTargets{Target{"UTF8_STRING", Encoding::Utf8},
                              Target{"text/plain;charset=utf-8", Encoding::Utf8},
                              Target{"STRING", Encoding::Latin1}};

// The property of our own window the owner writes into.
constexpr std::string_view kPropertyName = "FOKURO_PASTE";

// The next event that `matches`, or nothing when none came within `wait`.
template <typename Matches>
ReplyPtr<xcb_generic_event_t> WaitForEvent(xcb_connection_t* connection,
                                           std::chrono::milliseconds wait, Matches matches) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + wait;
  while (true) {
    while (ReplyPtr<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
      if (matches(*event)) {
        return event;
      }
    }
    if (xcb_connection_has_error(connection) != 0) {
      return nullptr;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      return nullptr;
    }
    pollfd socket{.fd = xcb_get_file_descriptor(connection), .events = POLLIN, .revents = 0};
    ::poll(&socket, 1, static_cast<int>(left));
  }
}

std::uint8_t EventType(const xcb_generic_event_t& event) {
  return event.response_type & 0x7f;  // the high bit marks events another client sent
}

ReplyPtr<xcb_get_property_reply_t> ReadProperty(xcb_connection_t* connection, xcb_window_t window,
                                                xcb_atom_t property, std::size_t maxBytes) {
  return Property(connection, window, property, XCB_GET_PROPERTY_TYPE_ANY,
                  static_cast<std::uint32_t>((maxBytes + 3) / 4));
}

void Append(QByteArray& bytes, const xcb_get_property_reply_t& reply, std::size_t maxBytes) {
  const auto length = static_cast<std::size_t>(std::max(0, xcb_get_property_value_length(&reply)));
  const std::size_t room = maxBytes - static_cast<std::size_t>(bytes.size());
  bytes.append(static_cast<const char*>(xcb_get_property_value(&reply)),
               static_cast<qsizetype>(std::min(length, room)));
}

class SelectionReader {
 public:
  SelectionReader(xcb_connection_t* connection, xcb_window_t window,
                  std::chrono::milliseconds ownerWait)
      : m_connection(connection),
        m_window(window),
        m_property(Atom(connection, kPropertyName)),
        m_incremental(Atom(connection, "INCR")),
        m_ownerWait(ownerWait) {}

  // The owner's answer for one form: its bytes, up to `maxBytes`; nothing when it refused.
  enum class Outcome { Bytes, BytesAndMore, Refused, Silent };
  Outcome Read(xcb_atom_t selection, xcb_atom_t target, std::size_t maxBytes, QByteArray& bytes) {
    xcb_convert_selection(m_connection, m_window, selection, target, m_property, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
    const auto notified = WaitForEvent(m_connection, m_ownerWait, [&](const auto& event) {
      return EventType(event) == XCB_SELECTION_NOTIFY &&
             reinterpret_cast<const xcb_selection_notify_event_t&>(event).requestor == m_window;
    });
    if (notified == nullptr) {
      return Outcome::Silent;
    }
    if (reinterpret_cast<const xcb_selection_notify_event_t&>(*notified).property ==
        XCB_ATOM_NONE) {
      return Outcome::Refused;
    }
    const auto reply = ReadProperty(m_connection, m_window, m_property, maxBytes);
    if (reply == nullptr) {
      return Outcome::Refused;
    }
    if (reply->type == m_incremental) {
      return ReadIncrementally(maxBytes, bytes);
    }
    Append(bytes, *reply, maxBytes);
    xcb_delete_property(m_connection, m_window, m_property);
    xcb_flush(m_connection);
    return Outcome::Bytes;
  }

  xcb_atom_t Property() const { return m_property; }

 private:
  // The owner sends its text in parts: each deletion of our property asks for the next part,
  // an empty part ends it. Once the bound is reached the rest is not read.
  Outcome ReadIncrementally(std::size_t maxBytes, QByteArray& bytes) {
    xcb_delete_property(m_connection, m_window, m_property);
    xcb_flush(m_connection);
    while (true) {
      if (static_cast<std::size_t>(bytes.size()) >= maxBytes) {
        return Outcome::BytesAndMore;
      }
      const auto written = WaitForEvent(m_connection, m_ownerWait, [&](const auto& event) {
        if (EventType(event) != XCB_PROPERTY_NOTIFY) {
          return false;
        }
        const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        return change.window == m_window && change.atom == m_property &&
               change.state == XCB_PROPERTY_NEW_VALUE;
      });
      if (written == nullptr) {
        return Outcome::Silent;
      }
      const auto part = ReadProperty(m_connection, m_window, m_property,
                                     maxBytes - static_cast<std::size_t>(bytes.size()));
      xcb_delete_property(m_connection, m_window, m_property);
      xcb_flush(m_connection);
      if (part == nullptr) {
        return Outcome::Silent;
      }
      if (xcb_get_property_value_length(part.get()) == 0 && part->bytes_after == 0) {
        return Outcome::Bytes;  // the last, empty part
      }
      Append(bytes, *part, maxBytes);
    }
  }

  xcb_connection_t* m_connection;
  xcb_window_t m_window;
  xcb_atom_t m_property;
  xcb_atom_t m_incremental;
  std::chrono::milliseconds m_ownerWait;
};

// Takes the rest of an incremental transfer off the owner's hands without reading it: each
// part is deleted unread until the empty last one. An owner that serves one transfer at a
// time (xclip) would otherwise wait for us for ever, and one that sees our window vanish in
// the middle may end on the error. Runs in the event loop, so the window answers meanwhile;
// gives up when the owner falls silent.
class TransferDrain final : public QObject {
 public:
  TransferDrain(Connection connection, xcb_window_t window, xcb_atom_t property)
      : QObject(QCoreApplication::instance()),
        m_connection(std::move(connection)),
        m_window(window),
        m_property(property),
        m_notifier(xcb_get_file_descriptor(m_connection.get()), QSocketNotifier::Read, this) {
    m_silence.setSingleShot(true);
    m_silence.setInterval(kDrainSilence);
    connect(&m_silence, &QTimer::timeout, this, &QObject::deleteLater);
    connect(&m_notifier, &QSocketNotifier::activated, this, &TransferDrain::TakeParts);
    m_silence.start();
    TakeParts();  // parts that came while the paste read its own
  }

 private:
  static constexpr std::chrono::milliseconds kDrainSilence{5000};

  void TakeParts() {
    xcb_connection_t* connection = m_connection.get();
    while (ReplyPtr<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
      if (EventType(*event) != XCB_PROPERTY_NOTIFY) {
        continue;
      }
      const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(*event);
      if (change.window != m_window || change.atom != m_property ||
          change.state != XCB_PROPERTY_NEW_VALUE) {
        continue;
      }
      // Only its size: no byte of the part travels.
      const auto part = ReadProperty(connection, m_window, m_property, 0);
      xcb_delete_property(connection, m_window, m_property);
      xcb_flush(connection);
      if (part == nullptr || part->bytes_after == 0) {
        Finish();
        return;
      }
      m_silence.start();
    }
    if (xcb_connection_has_error(connection) != 0) {
      Finish();
    }
  }

  void Finish() {
    m_notifier.setEnabled(false);
    m_silence.stop();
    deleteLater();
  }

  Connection m_connection;
  xcb_window_t m_window;
  xcb_atom_t m_property;
  QSocketNotifier m_notifier;
  QTimer m_silence;
};

QString Decode(const QByteArray& bytes, Encoding encoding, int maxCharacters) {
  // A text cut short may end inside a character; that lies beyond the characters kept.
  const QString text =
      encoding == Encoding::Utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
  return text.left(maxCharacters);
}

}  // namespace

SelectionText ReadX11SelectionText(X11Selection selection, int maxCharacters,
                                   std::chrono::milliseconds ownerWait) {
  int screenNumber = 0;
  Connection connection(xcb_connect(nullptr, &screenNumber));
  if (xcb_connection_has_error(connection.get()) != 0) {
    return {.answer = SelectionAnswer::NoDisplay, .text = {}};
  }
  auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
  for (int i = 0; i < screenNumber && screens.rem > 1; ++i) {
    xcb_screen_next(&screens);
  }
  const xcb_window_t window = xcb_generate_id(connection.get());
  const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection.get(), XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1,
                    0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                    &events);
  const xcb_atom_t selectionAtom = selection == X11Selection::Primary
                                       ? xcb_atom_t{XCB_ATOM_PRIMARY}
                                       : Atom(connection.get(), "CLIPBOARD");
  SelectionReader reader(connection.get(), window, ownerWait);
  const std::size_t limit = static_cast<std::size_t>(std::max(0, maxCharacters));
  for (const Target& target : kTargets) {
    // Up to four bytes make a character in UTF-8, and four more hold a character cut short.
    const std::size_t maxBytes = target.encoding == Encoding::Utf8 ? 4 * limit + 4 : limit;
    QByteArray bytes;
    switch (reader.Read(selectionAtom, Atom(connection.get(), target.name), maxBytes, bytes)) {
      case SelectionReader::Outcome::BytesAndMore:
        if (QCoreApplication::instance() != nullptr) {
          new TransferDrain(Connection(connection.release()), window, reader.Property());
        }
        [[fallthrough]];
      case SelectionReader::Outcome::Bytes:
        return {.answer = SelectionAnswer::Text,
                .text = Decode(bytes, target.encoding, maxCharacters)};
      case SelectionReader::Outcome::Silent:
        return {.answer = SelectionAnswer::NoAnswer, .text = {}};
      case SelectionReader::Outcome::Refused:
        break;
    }
  }
  return {.answer = SelectionAnswer::NoText, .text = {}};
}

}  // namespace framework::qt
