// What an X11 window manager must know of a window before it first shows: its frame, its
// title.
#pragma once

#include <QMargins>

#include <optional>

class QWidget;

namespace framework::qt {

// Asks the window manager, before the first show, how wide the frame of the top-level
// `window` will be (title bar included), and waits a moment for the answer. Nothing when
// the display is no X11 one, no window manager answers such questions, or the answer is
// late: the frame is then taken as none.
std::optional<QMargins> FrameExtentsBeforeShow(QWidget& window);

// Writes the window's title into the old WM_NAME property as UTF-8, as it does into
// _NET_WM_NAME. Qt converts it through the C library's locale, which garbles it in any
// locale that is not UTF-8 (C, POSIX, ja_JP.eucJP). Nothing on a display that is no X11 one.
void WriteTitleAsUtf8(QWidget& window);

}  // namespace framework::qt
