#include "framework/qt/startup/toolkit_start.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QString>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "framework/qt/dialog_font.h"
#include "framework/qt/startup/own_font_config.h"
#include "framework/resources.h"

namespace framework::qt {
namespace {

constexpr const char* kPlatformTheme = "QT_QPA_PLATFORMTHEME";
constexpr const char* kSessionBus = "DBUS_SESSION_BUS_ADDRESS";

// The faces every window of the program asks for, then the faces they fall back to.
std::vector<std::string_view> WindowFaces() {
  std::vector<std::string_view> faces;
  for (const DialogTemplate* dialog : DialogTemplates()) {
    faces.push_back(dialog->font.face);
  }
  faces.insert(faces.end(), kJapaneseGothicFallbacks.begin(), kJapaneseGothicFallbacks.end());
  return faces;
}

bool Empty(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr || *value == '\0';
}

QtMessageHandler gPassedOn = nullptr;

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

bool SessionBusAvailable() {
  if (!Empty(kSessionBus)) {
    return true;
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') {
    return false;
  }
  struct stat bus {};
  const std::string path = std::string(runtime) + "/bus";
  return ::stat(path.c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode);
}

ToolkitStart::ToolkitStart() {
  const std::vector<std::string_view> faces = WindowFaces();
  InstallOwnFontConfig(faces);

  // Without this Qt picks a theme plugin by the desktop (GTK 3 on GNOME), which loads a
  // toolkit of its own; an explicit QT_QPA_PLATFORMTHEME would load one all the same.
  QGuiApplication::setDesktopSettingsAware(false);
  m_platformTheme = {kPlatformTheme, std::nullopt};
  if (const char* theme = std::getenv(kPlatformTheme); theme != nullptr) {
    m_platformTheme.value = theme;
    unsetenv(kPlatformTheme);
  }

  if (Empty("XDG_RUNTIME_DIR")) {
    // A folder can be made under no path inside a device file.
    Replace(m_temporaryFolder, "TMPDIR", "/dev/null");
  }
  if (!SessionBusAvailable()) {
    // An address of no transport makes D-Bus give up at once instead of starting a bus for
    // the display.
    Replace(m_sessionBus, kSessionBus, "disabled:");
  }
  if (m_quiet) {
    m_previousHandler = qInstallMessageHandler(&KeepQuietAboutTheSession);
    gPassedOn = m_previousHandler;
  }
}

ToolkitStart::~ToolkitStart() {
  if (m_sessionBus.name != nullptr && QCoreApplication::instance() != nullptr) {
    // Settled now, while the address names no bus: later users of the session bus get the
    // same unconnected bus instead of starting one.
    QDBusConnection::sessionBus();
  }
  Restore(m_sessionBus);
  Restore(m_temporaryFolder);
  Restore(m_platformTheme);
  if (m_quiet) {
    qInstallMessageHandler(m_previousHandler);
    gPassedOn = nullptr;
  }
}

SessionBusConnection::SessionBusConnection() : m_thread([] { QDBusConnection::sessionBus(); }) {}

SessionBusConnection::~SessionBusConnection() {
  m_thread.join();
}

void ToolkitStart::Replace(SavedVariable& saved, const char* name, const char* value) {
  saved.name = name;
  if (const char* old = std::getenv(name); old != nullptr) {
    saved.value = old;
  }
  setenv(name, value, 1);
  m_quiet = true;
}

void ToolkitStart::Restore(const SavedVariable& saved) {
  if (saved.name == nullptr) {
    return;
  }
  if (saved.value) {
    setenv(saved.name, saved.value->c_str(), 1);
  } else {
    unsetenv(saved.name);
  }
}

}  // namespace framework::qt
