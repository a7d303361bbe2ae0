// The window as a screen reader meets it: a dialog with its title, and every numbered control
// named from the window's description.
#pragma once

#include "framework/qt/platform_window.h"

namespace framework::qt {

void DescribeForScreenReaders(PlatformWindow& window);

}  // namespace framework::qt
