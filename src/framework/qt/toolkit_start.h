// What the program settles while its Qt application object is made, so that Qt's start skips
// what the window does not use: a fontconfig configuration of the window's faces only, no
// platform theme (the window's look is its own on every desktop), and no session bus started
// for it when the desktop runs none. The environment the program's children inherit is the
// same afterwards as before.
#pragma once

#include <optional>
#include <string>

namespace framework::qt {

class ToolkitStart {
 public:
  // Made just before the application object, ended just after it.
  ToolkitStart();
  ~ToolkitStart();
  ToolkitStart(const ToolkitStart&) = delete;
  ToolkitStart& operator=(const ToolkitStart&) = delete;

 private:
  std::optional<std::string> m_platformTheme;  // QT_QPA_PLATFORMTHEME as it was
  std::optional<std::string> m_sessionBus;     // DBUS_SESSION_BUS_ADDRESS as it was
  bool m_withoutSessionBus = false;
};

// True when a session bus is there to connect to: named by DBUS_SESSION_BUS_ADDRESS, or the
// user's bus in XDG_RUNTIME_DIR. Without one D-Bus would start a bus of its own for the X
// display, which outlives the program.
bool SessionBusAvailable();

}  // namespace framework::qt
