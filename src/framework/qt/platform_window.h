// A dialog window as the Qt backend makes it: the top-level widget, its controls by number,
// and the road from Qt's events to the window's events of the seam.
#pragma once

#include <QMargins>
#include <QObject>
#include <QWidget>

#include <exception>
#include <map>
#include <memory>
#include <optional>

#include "framework/dialog_manager/dialog_geometry.h"
#include "framework/dialog_template.h"
#include "framework/resources.h"
#include "framework/seam/window_events.h"

class QEventLoop;

namespace framework {

namespace qt {
class DialogWidget;
class FrameExtentsQuestion;
class KeyRouter;
}  // namespace qt

struct PlatformWindow {
  PlatformWindow(const DialogTemplate& dialogTemplate, WindowEvents& windowEvents);
  ~PlatformWindow();
  PlatformWindow(const PlatformWindow&) = delete;
  PlatformWindow& operator=(const PlatformWindow&) = delete;

  // Tells the framework an event of this window. Nothing may leave a Qt event handler, so a
  // failure is kept and ends the modal loop, which then passes it on.
  template <typename Event>
  void Tell(Event event) {
    if (failure) {
      return;
    }
    try {
      event(events);
    } catch (...) {
      KeepFailure();
    }
  }
  void TellClick(int control) {
    Tell([control](WindowEvents& to) { to.ControlClicked(control); });
  }
  void KeepFailure();

  QWidget* Control(int control) const;
  int ControlNumberOf(const QWidget* widget) const;

  const DialogTemplate& dialog;
  WindowEvents& events;
  BaseUnits baseUnits{};
  std::unique_ptr<qt::DialogWidget> widget;
  std::unique_ptr<qt::KeyRouter> keyRouter;
  std::map<int, QWidget*> controls;
  QEventLoop* loop = nullptr;
  bool endRequested = false;
  int pendingFocus = 0;  // focus asked for while hidden; given when the window shows
  // The frame the window manager will add, asked for as soon as the window is made.
  std::unique_ptr<qt::FrameExtentsQuestion> frameQuestion;
  bool shown = false;  // once shown: the title is written and the text drawn ahead
  std::exception_ptr failure;
};

// The handles the seam hands out are this backend's own records.
inline PlatformWindow& WindowOf(WindowHandle handle) {
  return *reinterpret_cast<PlatformWindow*>(handle);
}
inline WindowHandle HandleOf(PlatformWindow* window) {
  return reinterpret_cast<WindowHandle>(window);
}
inline const IconResource& IconOf(IconHandle handle) {
  return *reinterpret_cast<const IconResource*>(handle);
}
inline IconHandle HandleOf(const IconResource* icon) {
  return reinterpret_cast<IconHandle>(icon);
}

namespace qt {

// The top-level window: the close box becomes the system command, painting a message.
class DialogWidget final : public QWidget {
 public:
  explicit DialogWidget(PlatformWindow& window);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  PlatformWindow& m_window;
};

// Every key of the window goes through the dialog keyboard rules.
class KeyRouter final : public QObject {
 public:
  explicit KeyRouter(PlatformWindow& window) : m_window(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PlatformWindow& m_window;
};

// Makes the template's controls as children of the window, in template order.
void BuildControls(PlatformWindow& window);

}  // namespace qt
}  // namespace framework
