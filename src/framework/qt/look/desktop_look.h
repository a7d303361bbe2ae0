// The window's colours are the desktop's, and follow it while the program runs: the settings
// portal's SettingChanged signal and changes of kdeglobals or GTK's settings file reach every
// open window. Only colours: the style stays the classic three-dimensional one, the font and
// the geometry the template's.
#pragma once

#include <QObject>
#include <QPalette>
#include <QString>
#include <QTimer>

#include <optional>

#include "framework/qt/look/desktop_colours.h"

class QDBusPendingCallWatcher;
class QDBusMessage;
class QFileSystemWatcher;

namespace framework::qt {

// The palette of the classic look drawn in `colours`, in every colour group.
QPalette PaletteOf(const Colours& colours);

class DesktopLook final : public QObject {
  Q_OBJECT

 public:
  // Applies the colours the environment and the files give, at once; `standard` is the
  // palette of a desktop that asks for nothing.
  explicit DesktopLook(QPalette standard);
  ~DesktopLook() override;

  // Starts following the desktop once the event loop next runs: asks the portal and watches
  // the files. Called when the window shows, so that none of it costs the start.
  void FollowSoon() { m_followTimer.start(); }

 public slots:
  // The portal's SettingChanged(group, key, value).
  void OnSettingChanged(const QDBusMessage& signal);

 private:
  void Follow();
  void OnPortalSettings(QDBusPendingCallWatcher* call);
  void ReadFiles();
  void WatchFiles();
  void Apply();
  void UseApplied() const;

  QTimer m_followTimer;
  QPalette m_standard;
  DesktopSettings m_settings;
  QString m_configFolder;
  QFileSystemWatcher* m_watcher = nullptr;
  std::optional<Colours> m_applied;
};

}  // namespace framework::qt
