#include "framework/qt/qt_backend.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleFactory>

#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <array>

#include "framework/dialog_manager/dialog_keyboard.h"
#include "framework/qt/edit_field.h"
#include "framework/qt/icon_pixmap.h"
#include "framework/qt/look/desktop_look.h"
#include "framework/qt/platform_window.h"
#include "framework/qt/seam_text.h"
#include "framework/qt/startup/text_ahead.h"
#include "framework/qt/startup/toolkit_start.h"
#include "framework/qt/x11/x11_window.h"
#include "framework/resources.h"

namespace framework::qt {
namespace {

#if defined(__GLIBC__)
constexpr int kOwnMappingFrom = 128 * 1024;  // glibc's own starting value
#endif

// QApplication keeps a reference to its argument count and vector for its whole life.
int gArgumentCount = 1;
std::array<char*, 2> gArguments{};

}  // namespace

QtBackend::QtBackend(const char* programName) {
#if defined(__GLIBC__)
  // A long paste passes through buffers of megabytes. With a fixed threshold they live in
  // their own mappings and go back to the system when freed; glibc's sliding threshold
  // would keep them in the heap, and the window would stay that much bigger.
  mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
#endif
  if (QApplication::instance() == nullptr) {
    static std::string name;
    name = programName;
    gArguments = {name.data(), nullptr};
    gArgumentCount = 1;
    const bool sessionBus = SessionBusAvailable();
    {
      const ToolkitStart start;
      m_ownApplication = std::make_unique<QApplication>(gArgumentCount, gArguments.data());
      if (!sessionBus) {
        // The accessibility bridge looks for the session bus once, when first asked: here,
        // while the bus address names none.
        QAccessible::isActive();
      }
    }
    if (sessionBus) {
      m_sessionBus = std::make_unique<SessionBusConnection>();
    }
  }
  // The classic three-dimensional look, whatever the desktop's theme, in the desktop's colours.
  QPalette standard = QApplication::palette();
  if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) {
    QApplication::setStyle(classic);
    standard = classic->standardPalette();
  }
  m_look = std::make_unique<DesktopLook>(standard);
  // The program ends when its window's modal run ends, not when Qt sees no window.
  QApplication::setQuitOnLastWindowClosed(false);
}

QtBackend::~QtBackend() = default;

ProgramNames QtBackend::ModuleNames() const {
  // File names on Linux are UTF-8 (or bytes that no multi-byte rule applies to).
  std::array<char, 4096> path{};
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
    return DeriveProgramNames(ToUtf8(QCoreApplication::applicationFilePath()), CodePage::Utf8);
  }
  return DeriveProgramNames(std::string_view(path.data(), static_cast<std::size_t>(length)),
                            CodePage::Utf8);
}

IconHandle QtBackend::LoadProgramIcon(unsigned id) {
  return HandleOf(FindIcon(id));
}

void QtBackend::SetApplicationId(std::string_view applicationId) {
  // The desktop file name gives _KDE_NET_WM_DESKTOP_FILE and the Wayland app id; the
  // application name gives the class half of X11's WM_CLASS, which docks match against
  // the entry's StartupWMClass.
  QGuiApplication::setDesktopFileName(FromUtf8(applicationId));
  QCoreApplication::setApplicationName(FromUtf8(applicationId));
}

WindowHandle QtBackend::CreateDialogWindow(const DialogTemplate& dialog, WindowEvents& events) {
  auto window = std::make_unique<PlatformWindow>(dialog, events);
  const WindowHandle handle = HandleOf(window.get());
  events.Attach(handle);
  try {
    // Qt has no dialog manager: the first focus follows the framework's keyboard rules.
    if (events.Initialize()) {
      if (const int first = FirstTabStop(dialog); first != 0) {
        SetFocus(handle, first);
      }
    }
  } catch (...) {
    events.Attach(nullptr);
    throw;
  }
  return HandleOf(window.release());
}

void QtBackend::DestroyWindow(WindowHandle window) {
  delete &WindowOf(window);
}

void QtBackend::ShowWindow(WindowHandle window, bool visible) {
  PlatformWindow& qtWindow = WindowOf(window);
  QWidget* widget = qtWindow.widget.get();
  if (!visible) {
    widget->hide();
    return;
  }
  const bool first = !qtWindow.shown;
  if (first) {
    qtWindow.shown = true;
    // As UTF-8, whatever the locale, before the window manager first reads it.
    WriteTitleAsUtf8(*widget);
  }
  widget->show();
  widget->raise();
  widget->activateWindow();
  if (qtWindow.pendingFocus != 0) {
    SetFocus(window, qtWindow.pendingFocus);
    qtWindow.pendingFocus = 0;
  }
  if (first) {
    // The window manager frames the window while its text is drawn ahead.
    SendQueuedRequests();
    DrawTextAhead(qtWindow);
    // The desktop is asked and watched once the window is up, so the start does not wait.
    m_look->FollowSoon();
  }
}

Rect QtBackend::WindowRect(WindowHandle window) const {
  PlatformWindow& qtWindow = WindowOf(window);
  QWidget& widget = *qtWindow.widget;
  if (!widget.isVisible()) {
    // Until the window first shows, Qt knows no frame: the window manager tells it.
    if (const std::optional<QMargins> frame = qtWindow.frameQuestion->Answer()) {
      const QRect outer = widget.geometry().marginsAdded(*frame);
      return {outer.left(), outer.top(), outer.left() + outer.width(),
              outer.top() + outer.height()};
    }
  }
  const QRect frame = widget.frameGeometry();
  return {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
}

Rect QtBackend::WorkArea(WindowHandle window) const {
  const QScreen* screen = WindowOf(window).widget->screen();
  if (screen == nullptr) {
    screen = QGuiApplication::primaryScreen();
  }
  if (screen == nullptr) {
    return WindowRect(window);
  }
  const QRect area = screen->availableGeometry();
  return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

void QtBackend::MoveWindow(WindowHandle window, Point topLeft) {
  PlatformWindow& qtWindow = WindowOf(window);
  QWidget& widget = *qtWindow.widget;
  if (!widget.isVisible()) {
    if (const std::optional<QMargins> frame = qtWindow.frameQuestion->Answer()) {
      // Before the first show Qt places the client area, not the frame, at the point.
      widget.move(topLeft.x + frame->left(), topLeft.y + frame->top());
      return;
    }
  }
  widget.move(topLeft.x, topLeft.y);
}

Rect QtBackend::ClientRect(WindowHandle window) const {
  PlatformWindow& qtWindow = WindowOf(window);
  return {0, 0, qtWindow.widget->width(), qtWindow.widget->height()};
}

bool QtBackend::IsMinimized(WindowHandle window) const {
  return WindowOf(window).widget->isMinimized();
}

void QtBackend::SetWindowIcon(WindowHandle window, IconRole /*role*/, IconHandle icon) {
  // One 32 x 32 picture serves both sizes; the desktop scales it for the small one.
  if (icon != nullptr) {
    WindowOf(window).widget->setWindowIcon(QIcon(IconPixmap(IconOf(icon))));
  }
}

void QtBackend::CancelMode(WindowHandle /*window*/) {
  if (QWidget* popup = QApplication::activePopupWidget()) {
    popup->close();
  }
  if (QWidget* grabber = QWidget::mouseGrabber()) {
    grabber->releaseMouse();
  }
}

void QtBackend::DrawIcon(WindowHandle window, Point topLeft, IconHandle icon) {
  if (icon != nullptr) {
    QPainter painter(WindowOf(window).widget.get());
    painter.drawPixmap(topLeft.x, topLeft.y, IconPixmap(IconOf(icon)));
  }
}

bool QtBackend::RunModalLoop(WindowHandle window) {
  PlatformWindow& qtWindow = WindowOf(window);
  if (!qtWindow.endRequested) {
    QEventLoop loop;
    qtWindow.loop = &loop;
    loop.exec(QEventLoop::DialogExec);
    qtWindow.loop = nullptr;
  }
  if (qtWindow.failure) {
    std::rethrow_exception(std::exchange(qtWindow.failure, nullptr));
  }
  // The loop also ends when the application is told to quit; that is no end of the dialog.
  return qtWindow.endRequested;
}

void QtBackend::EndModalLoop(WindowHandle window) {
  PlatformWindow& qtWindow = WindowOf(window);
  qtWindow.endRequested = true;
  if (qtWindow.loop != nullptr) {
    qtWindow.loop->exit();
  }
}

std::string QtBackend::ControlText(WindowHandle window, int control) const {
  QWidget* widget = WindowOf(window).Control(control);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    return ToUtf8(edit->text());
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    // A multi-line button shows its text in a wrapping label of its own.
    const auto* wrapped = button->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    return ToUtf8(wrapped != nullptr ? wrapped->text() : button->text());
  }
  return {};
}

void QtBackend::SetControlText(WindowHandle window, int control, std::string_view text) {
  QWidget* widget = WindowOf(window).Control(control);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    SetFieldText(*edit, FromUtf8(text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    if (auto* wrapped = button->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
      wrapped->setText(FromUtf8(text));
    } else {
      button->setText(FromUtf8(text));
    }
  }
}

Check QtBackend::ButtonCheck(WindowHandle window, int control) const {
  auto* button = qobject_cast<QAbstractButton*>(WindowOf(window).Control(control));
  return button != nullptr && button->isChecked() ? Check::Checked : Check::Cleared;
}

void QtBackend::SetButtonCheck(WindowHandle window, int control, Check check) {
  auto* button = qobject_cast<QAbstractButton*>(WindowOf(window).Control(control));
  if (button == nullptr || !button->isCheckable()) {
    return;
  }
  const bool checked = check == Check::Checked;
  // An exclusive group refuses to clear its checked button; the program may.
  QButtonGroup* group = button->group();
  if (!checked && group != nullptr && group->exclusive()) {
    group->setExclusive(false);
    button->setChecked(false);
    group->setExclusive(true);
  } else {
    button->setChecked(checked);
  }
}

void QtBackend::SetFocus(WindowHandle window, int control) {
  PlatformWindow& qtWindow = WindowOf(window);
  if (!qtWindow.widget->isVisible()) {
    qtWindow.pendingFocus = control;
    return;
  }
  if (QWidget* widget = qtWindow.Control(control)) {
    widget->setFocus(Qt::OtherFocusReason);
  }
}

int QtBackend::FocusedControl(WindowHandle window) const {
  PlatformWindow& qtWindow = WindowOf(window);
  if (!qtWindow.widget->isVisible() && qtWindow.pendingFocus != 0) {
    return qtWindow.pendingFocus;
  }
  return qtWindow.ControlNumberOf(qtWindow.widget->focusWidget());
}

void QtBackend::ShowMessage(WindowHandle owner, std::string_view text, std::string_view caption,
                            MessageStyle style) {
  QWidget* parent = owner != nullptr ? WindowOf(owner).widget.get() : nullptr;
  QMessageBox box(QMessageBox::Warning, FromUtf8(caption), FromUtf8(text), QMessageBox::Ok, parent);
  if ((style & kWarningMessage) != kWarningMessage) {
    box.setIcon(QMessageBox::NoIcon);
  }
  if ((style & kMessageOnTop) != 0) {
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
  }
  // Ctrl+C copies the whole box as the system's message box does on Windows, so that the
  // user can paste what it said; Qt's own box copies nothing outside Windows.
  const QShortcut copy(QKeySequence::Copy, &box);
  QObject::connect(&copy, &QShortcut::activated, &box, [&box] {
    const QString rule = QStringLiteral("---------------------------\n");
    QString buttons;
    for (const QAbstractButton* button : box.buttons()) {
      buttons += QString(button->text()).remove(QLatin1Char('&')) + QStringLiteral("   ");
    }
    QGuiApplication::clipboard()->setText(rule + box.windowTitle() + QLatin1Char('\n') + rule +
                                          box.text() + QLatin1Char('\n') + rule + buttons +
                                          QLatin1Char('\n') + rule);
  });
  box.exec();
}

bool QtBackend::OpenAddress(std::string_view address) {
  return m_webHandler && m_webHandler(address);
}

bool QtBackend::OpenHelp(WindowHandle owner, std::string_view helpFile, unsigned command,
                         std::uintptr_t topic) {
  return m_helpEngine && m_helpEngine(owner, helpFile, command, topic);
}

CursorToken QtBackend::ShowWaitCursor() {
  // Qt keeps the cursors shown before on a stack of its own; the token only counts.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  return static_cast<CursorToken>(++m_waitCursors);
}

void QtBackend::RestoreCursor(CursorToken /*previous*/) {
  if (m_waitCursors > 0) {
    --m_waitCursors;
    QApplication::restoreOverrideCursor();
  }
}

QWidget* QtBackend::WindowWidget(WindowHandle window) {
  return window != nullptr ? WindowOf(window).widget.get() : nullptr;
}

QWidget* QtBackend::ControlWidget(WindowHandle window, int control) {
  return window != nullptr ? WindowOf(window).Control(control) : nullptr;
}

}  // namespace framework::qt

namespace framework {

std::unique_ptr<Backend> CreatePlatformBackend(const char* programName) {
  return std::make_unique<qt::QtBackend>(programName);
}

}  // namespace framework
