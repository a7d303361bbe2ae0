// What the program settles while its Qt application object is made, so that Qt's start skips
// what the window does not use and leaves nothing behind:
// - a fontconfig configuration of the window's faces only;
// - no platform theme (the window's look is its own on every desktop);
// - no session bus started for it when the desktop runs none (D-Bus would launch one for the
//   display, which outlives the program and writes ~/.dbus);
// - without a runtime folder (XDG_RUNTIME_DIR), no <temp>/runtime-<user> made and left.
// The environment the program's children inherit (the web browser, the help viewer) is the
// same afterwards as before. What Qt says about the missing folder and bus is not shown.
#pragma once

#include <QtGlobal>

#include <optional>
#include <string>
#include <thread>

namespace framework::qt {

class ToolkitStart {
 public:
  // Made just before the application object, ended just after it.
  ToolkitStart();
  ~ToolkitStart();
  ToolkitStart(const ToolkitStart&) = delete;
  ToolkitStart& operator=(const ToolkitStart&) = delete;

 private:
  struct SavedVariable {
    const char* name = nullptr;
    std::optional<std::string> value;
  };
  void Replace(SavedVariable& saved, const char* name, const char* value);
  static void Restore(const SavedVariable& saved);

  SavedVariable m_platformTheme;
  SavedVariable m_sessionBus;
  SavedVariable m_temporaryFolder;
  bool m_quiet = false;
  QtMessageHandler m_previousHandler = nullptr;
};

// Connects Qt's shared session-bus connection on a thread of its own while the program
// builds its window; the accessibility bridge, made with the window's first control, then
// finds it connected instead of connecting on the main thread. Started once the application
// object exists: Qt has settled its main thread by then (the first thread to ask it anything)
// and changes the environment no more, which the connection reads.
class SessionBusConnection {
 public:
  SessionBusConnection();
  // Waits for the attempt to end.
  ~SessionBusConnection();
  SessionBusConnection(const SessionBusConnection&) = delete;
  SessionBusConnection& operator=(const SessionBusConnection&) = delete;

 private:
  std::thread m_thread;
};

// True when a session bus is there to connect to: named by DBUS_SESSION_BUS_ADDRESS, or the
// user's bus in XDG_RUNTIME_DIR.
bool SessionBusAvailable();

}  // namespace framework::qt
