#include "framework/qt/toolkit_start.h"

#include <QDBusConnection>
#include <QGuiApplication>

#include <sys/stat.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "framework/qt/dialog_font.h"
#include "framework/qt/own_font_config.h"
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

void Restore(const char* name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

std::optional<std::string> Take(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

bool SessionBusAvailable() {
  const char* address = std::getenv(kSessionBus);
  if (address != nullptr && *address != '\0') {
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
  m_platformTheme = Take(kPlatformTheme);
  unsetenv(kPlatformTheme);

  // An address of no transport makes D-Bus give up at once instead of starting a bus for the
  // display.
  if (!SessionBusAvailable()) {
    m_withoutSessionBus = true;
    m_sessionBus = Take(kSessionBus);
    setenv(kSessionBus, "disabled:", 1);
  }
}

ToolkitStart::~ToolkitStart() {
  if (m_withoutSessionBus) {
    // Settled now, while the address names no bus: later users of the session bus (the
    // accessibility bridge) get the same unconnected bus instead of starting one.
    if (QCoreApplication::instance() != nullptr) {
      QDBusConnection::sessionBus();
    }
    Restore(kSessionBus, m_sessionBus);
  }
  Restore(kPlatformTheme, m_platformTheme);
}

}  // namespace framework::qt
