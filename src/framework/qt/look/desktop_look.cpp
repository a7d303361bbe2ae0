/*
 * Keeps the application palette in step with the desktop's colours. The constructor reads the
 * environment and the colour files at once and applies what DesktopColours derives from them.
 * Follow, reached through the single-shot timer that FollowSoon starts, then watches the
 * configuration folders and asks the settings portal over the session bus. Every source writes
 * into the one shared DesktopSettings, and Apply recomputes from it and sets the palette only when
 * the colours differ from those last applied, going back to the standard palette when the desktop
 * asks for nothing.
 */
#include "framework/qt/look/desktop_look.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QMap>
#include <QTimer>
#include <QVariantMap>

#include <cstdlib>
#include <utility>

#include "framework/qt/startup/toolkit_start.h"

namespace framework::qt {
namespace {

// The portal's bus name, object path and interface, then the appearance group and the two keys in
// it that the colours depend on; OnSettingChanged compares incoming signals against the last
// three.
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");
const QString kContrast = QStringLiteral("contrast");

QColor ToQColor(Rgb colour) {
  return {colour.red, colour.green, colour.blue};
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// Gives empty text when the file cannot be opened, which DesktopSettings takes as a desktop that
// says nothing; at most 1 << 20 bytes, 1 MiB, are read.
std::string FileText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  // Colour settings are a few kilobytes; a larger file is not one.
  return file.read(1 << 20).toStdString();
}

// Strips every QDBusVariant layer, then reads the number as unsigned; a value that does not
// convert gives nullopt, and the callers store that, clearing the setting rather than keeping the
// earlier value.
std::optional<std::uint32_t> PortalNumber(const QVariant& value) {
  // The value may arrive wrapped once more, as older portals send it.
  QVariant inner = value;
  while (inner.userType() == qMetaTypeId<QDBusVariant>()) {
    inner = inner.value<QDBusVariant>().variant();
  }
  bool ok = false;
  const uint number = inner.toUInt(&ok);
  return ok ? std::optional<std::uint32_t>(number) : std::nullopt;
}

}  // namespace

// Each role is set for all colour groups, so active, inactive and disabled widgets draw alike;
// base also serves alternate rows and tooltips, and text serves bright, placeholder and tooltip
// text.
QPalette PaletteOf(const Colours& colours) {
  QPalette palette;
  const auto set = [&palette](QPalette::ColorRole role, Rgb colour) {
    palette.setColor(QPalette::All, role, ToQColor(colour));
  };
  set(QPalette::Window, colours.window);
  set(QPalette::WindowText, colours.windowText);
  set(QPalette::Button, colours.button);
  set(QPalette::ButtonText, colours.buttonText);
  set(QPalette::Base, colours.base);
  set(QPalette::AlternateBase, colours.base);
  set(QPalette::Text, colours.text);
  set(QPalette::BrightText, colours.text);
  set(QPalette::PlaceholderText, colours.text);
  set(QPalette::Highlight, colours.highlight);
  set(QPalette::HighlightedText, colours.highlightedText);
  set(QPalette::ToolTipBase, colours.base);
  set(QPalette::ToolTipText, colours.text);
  set(QPalette::Light, colours.light);
  set(QPalette::Midlight, colours.midlight);
  set(QPalette::Mid, colours.mid);
  set(QPalette::Dark, colours.dark);
  set(QPalette::Shadow, colours.shadow);
  return palette;
}

DesktopLook::DesktopLook(QPalette standard) : m_standard(std::move(standard)) {
  // Interval zero and single-shot: the timeout comes once the event loop next runs, and a second
  // start before then still gives one Follow.
  m_followTimer.setSingleShot(true);
  m_followTimer.setInterval(0);
  connect(&m_followTimer, &QTimer::timeout, this, &DesktopLook::Follow);
  m_settings.currentDesktop = Environment("XDG_CURRENT_DESKTOP");
  m_settings.gtkTheme = Environment("GTK_THEME");
  // XDG_CONFIG_HOME when set and non-empty, else HOME plus "/.config"; with HOME unset as well,
  // this becomes "/.config".
  const std::string config = Environment("XDG_CONFIG_HOME");
  m_configFolder = !config.empty()
                       ? QString::fromStdString(config)
                       : QString::fromStdString(Environment("HOME")) + QStringLiteral("/.config");
  // The files come after currentDesktop and gtkTheme, because KdeGlobalsCount and GtkSettingsCount
  // decide from those whether to read them; the portal values are still empty here.
  ReadFiles();
  m_applied = DesktopColours(m_settings);
  UseApplied();
}

DesktopLook::~DesktopLook() = default;

void DesktopLook::Follow() {
  // m_watcher serves as the mark that following has begun; WatchFiles sets it before the bus
  // checks, so without a bus the files are still watched and later calls return here.
  if (m_watcher != nullptr) {
    return;  // a second window shown: the desktop is followed already
  }
  WatchFiles();
  if (!SessionBusAvailable()) {
    return;
  }
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    return;
  }
  // Connecting to SettingChanged before sending ReadAll leaves no moment in which a change would
  // go unseen.
  bus.connect(kPortalService, kPortalPath, kPortalSettings, QStringLiteral("SettingChanged"), this,
              SLOT(OnSettingChanged(QDBusMessage)));
  QDBusMessage ask = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalSettings,
                                                    QStringLiteral("ReadAll"));
  ask << QStringList{kAppearance};
  // The watcher belongs to this object until OnPortalSettings releases it.
  auto* call = new QDBusPendingCallWatcher(bus.asyncCall(ask), this);
  connect(call, &QDBusPendingCallWatcher::finished, this, &DesktopLook::OnPortalSettings);
}

void DesktopLook::OnPortalSettings(QDBusPendingCallWatcher* call) {
  // deleteLater, not delete, since the watcher is still emitting finished; a failed or empty reply
  // leaves the settings as they were.
  call->deleteLater();
  const QDBusMessage reply = call->reply();
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
    return;  // no portal: the files and the environment speak for the desktop
  }
  // ReadAll answers with a map from group to key-value map; a key missing from it keeps its
  // earlier value.
  const auto groups = qdbus_cast<QMap<QString, QVariantMap>>(reply.arguments().at(0));
  const QVariantMap appearance = groups.value(kAppearance);
  if (appearance.contains(kColorScheme)) {
    m_settings.portalColorScheme = PortalNumber(appearance.value(kColorScheme));
  }
  if (appearance.contains(kContrast)) {
    m_settings.portalContrast = PortalNumber(appearance.value(kContrast));
  }
  Apply();
}

void DesktopLook::OnSettingChanged(const QDBusMessage& signal) {
  const QList<QVariant> arguments = signal.arguments();
  // Only the appearance group's color-scheme and contrast lead to Apply; any other signal returns
  // unchanged.
  if (arguments.size() != 3 || arguments.at(0).toString() != kAppearance) {
    return;
  }
  const QString key = arguments.at(1).toString();
  if (key == kColorScheme) {
    m_settings.portalColorScheme = PortalNumber(arguments.at(2));
  } else if (key == kContrast) {
    m_settings.portalContrast = PortalNumber(arguments.at(2));
  } else {
    return;
  }
  Apply();
}

void DesktopLook::ReadFiles() {
  // Each file is read only where its Count function says it can matter, else emptied; on every
  // folder change a deleted file becomes empty text again.
  m_settings.kdeGlobals = KdeGlobalsCount(m_settings)
                              ? FileText(m_configFolder + QStringLiteral("/kdeglobals"))
                              : std::string();
  m_settings.gtkSettings = GtkSettingsCount(m_settings)
                               ? FileText(m_configFolder + QStringLiteral("/gtk-3.0/settings.ini"))
                               : std::string();
}

void DesktopLook::WatchFiles() {
  m_watcher = new QFileSystemWatcher(this);
  // Settings are saved by writing a new file over the old one: the folders see that, where a
  // watch on the file would end with the old file.
  const QString gtkFolder = m_configFolder + QStringLiteral("/gtk-3.0");
  // Each folder is watched only if it exists at this moment.
  for (const QString& folder : {m_configFolder, gtkFolder}) {
    if (QDir(folder).exists()) {
      m_watcher->addPath(folder);
    }
  }
  // Any change in either folder rereads both files; Apply drops those that leave the colours as
  // they were.
  const auto reread = [this, gtkFolder] {
    // A GTK folder made after the start is watched from then on.
    if (!m_watcher->directories().contains(gtkFolder) && QDir(gtkFolder).exists()) {
      m_watcher->addPath(gtkFolder);
    }
    ReadFiles();
    Apply();
  };
  connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, reread);
}

void DesktopLook::Apply() {
  const std::optional<Colours> colours = DesktopColours(m_settings);
  // Compares the whole optional, so a change to or from nullopt counts as a change.
  if (colours == m_applied) {
    return;  // a change elsewhere in the folder, or a setting that gives the same colours
  }
  m_applied = colours;
  UseApplied();
}

void DesktopLook::UseApplied() const {
  // With no desktop colours, the palette given to the constructor comes back.
  QApplication::setPalette(m_applied ? PaletteOf(*m_applied) : m_standard);
}

}  // namespace framework::qt
