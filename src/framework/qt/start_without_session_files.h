// Qt's start as a program that keeps no files needs it outside a desktop session.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace framework::qt {

// For the time it lives, Qt may start without leaving anything behind when the session gives
// it no runtime directory (XDG_RUNTIME_DIR) or no session bus (DBUS_SESSION_BUS_ADDRESS):
// - without a runtime directory, Qt makes <temp>/runtime-<user> to look for a sandbox
//   marker there, and leaves it; the temporary folder is pointed where nothing can be made.
// - without a session bus, the accessibility bridge's look for one launches a bus daemon
//   that outlives the program and writes ~/.dbus; the bus is pointed where none answers.
// The environment is put back afterwards, so that the programs the window starts (the web
// browser, the help viewer) see the session as it was. What Qt says about the missing
// folder and bus while it starts is not shown.
class StartWithoutSessionFiles {
 public:
  StartWithoutSessionFiles();
  ~StartWithoutSessionFiles();
  StartWithoutSessionFiles(const StartWithoutSessionFiles&) = delete;
  StartWithoutSessionFiles& operator=(const StartWithoutSessionFiles&) = delete;

 private:
  struct SavedVariable {
    const char* name;
    bool wasSet = false;
    QByteArray value;
  };
  void Replace(SavedVariable& saved, const char* name, const char* value);
  static void Restore(const SavedVariable& saved);

  SavedVariable m_temporaryFolder{};
  SavedVariable m_sessionBus{};
  bool m_quiet = false;
  QtMessageHandler m_previousHandler = nullptr;
};

}  // namespace framework::qt
