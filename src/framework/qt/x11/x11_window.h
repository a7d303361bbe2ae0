// What an X11 window manager must know of a window before it first shows: its frame, its
// title.
#pragma once

#include <QMargins>

#include <cstdint>
#include <optional>

class QWidget;

namespace framework::qt {

// The frame an X11 window manager will put around a top-level window (title bar included),
// asked for before the window first shows. The question goes out when this is made and the
// answer is read when first wanted, so that the window manager works on it while the
// program goes on building the window.
class FrameExtentsQuestion {
 public:
  // Makes `window` native, with the decorations it asks for, and asks about it.
  explicit FrameExtentsQuestion(QWidget& window);

  // Waits a moment for the answer. Nothing when the display is no X11 one, no window
  // manager answers such questions, or the answer is late: the frame is then taken as none.
  std::optional<QMargins> Answer();

 private:
  std::uint32_t m_window = 0;
  std::uint32_t m_extents = 0;  // the property the answer comes in; 0 when nothing was asked
  std::optional<std::optional<QMargins>> m_answer;
};

// Writes the window's title into the old WM_NAME property as UTF-8, as it does into
// _NET_WM_NAME. Qt converts it through the C library's locale, which garbles it in any
// locale that is not UTF-8 (C, POSIX, ja_JP.eucJP). Nothing on a display that is no X11 one.
void WriteTitleAsUtf8(QWidget& window);

// Sends the requests Qt has queued for the X server (such as a window's map) now, not when
// its event loop next waits. Nothing on a display that is no X11 one.
void SendQueuedRequests();

}  // namespace framework::qt
