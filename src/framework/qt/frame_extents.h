// The frame a window manager will put around a window that has not been shown yet.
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

}  // namespace framework::qt
