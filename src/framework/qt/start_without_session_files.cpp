/*
 * Points TMPDIR and the session bus address at /dev/null for the object's lifetime, but only when
 * the session leaves each unset or empty. While anything is replaced, a message handler drops what
 * Qt says about them. Replace saves each variable before overwriting it and sets m_quiet; the
 * destructor does nothing unless m_quiet is set, then restores both variables and the previous
 * handler. The previous handler sits in a file-level global because a Qt message handler is a
 * plain function.
 */
#include "framework/qt/start_without_session_files.h"

#include <QString>

#include <cstdio>

namespace framework::qt {
namespace {

QtMessageHandler gPassedOn = nullptr;

// Drops messages starting with QStandardPaths: or mentioning D-Bus or DBus. Other messages go to
// the handler installed before, or, with none, are formatted by Qt and written to stderr.
void KeepQuietAboutTheSession(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
  if (message.startsWith(QStringLiteral("QStandardPaths:")) ||
      message.contains(QStringLiteral("D-Bus")) || message.contains(QStringLiteral("DBus"))) {
    return;
  }
  if (gPassedOn != nullptr) {
    gPassedOn(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

}  // namespace

StartWithoutSessionFiles::StartWithoutSessionFiles() {
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    // A folder can be made under no path inside a device file.
    Replace(m_temporaryFolder, "TMPDIR", "/dev/null");
  }
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
    Replace(m_sessionBus, "DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
  }
  if (m_quiet) {
    m_previousHandler = qInstallMessageHandler(&KeepQuietAboutTheSession);
    gPassedOn = m_previousHandler;
  }
}

StartWithoutSessionFiles::~StartWithoutSessionFiles() {
  if (!m_quiet) {
    return;
  }
  Restore(m_temporaryFolder);
  Restore(m_sessionBus);
  qInstallMessageHandler(m_previousHandler);
  gPassedOn = nullptr;
}

void StartWithoutSessionFiles::Replace(SavedVariable& saved, const char* name, const char* value) {
  saved.name = name;
  // wasSet tells an empty variable from an absent one, since qgetenv returns empty for both;
  // Restore then puts back exactly the same state.
  saved.wasSet = qEnvironmentVariableIsSet(name);
  saved.value = qgetenv(name);
  qputenv(name, value);
  m_quiet = true;
}

void StartWithoutSessionFiles::Restore(const SavedVariable& saved) {
  // A null name marks a variable that was never replaced, so it is left alone.
  if (saved.name == nullptr) {
    return;
  }
  if (saved.wasSet) {
    qputenv(saved.name, saved.value);
  } else {
    qunsetenv(saved.name);
  }
}

}  // namespace framework::qt
