/*
 * Builds the Qt window for a dialog template and carries Qt's events to the framework's
 * WindowEvents. The constructor turns the template's frame options into window flags, sizes the
 * window in pixels from dialog units through the font's base units, then builds the controls and
 * sets KeyRouter in front of the window and each control. KeyRouter asks the dialog keyboard rules
 * about each key press and either lets the control have it or carries out the decision through
 * KeyRouterHands and Tell. A failure thrown while handling an event is kept in the window and ends
 * its modal loop.
 */
#include "framework/qt/platform_window.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

#include "framework/dialog_manager/dialog_keyboard.h"
#include "framework/dialog_manager/key_delivery.h"
#include "framework/qt/dialog_font.h"
#include "framework/qt/seam_text.h"
#include "framework/qt/x11/x11_window.h"

namespace framework {

PlatformWindow::PlatformWindow(const DialogTemplate& dialogTemplate, WindowEvents& windowEvents)
    : dialog(dialogTemplate), events(windowEvents) {
  widget = std::make_unique<qt::DialogWidget>(*this);
  // The font goes on before baseUnits is taken from it, since every pixel size below derives from
  // those units.
  const QFont font = qt::DialogFont(dialog.font);
  widget->setFont(font);
  baseUnits = qt::BaseUnitsOf(font);

  // CustomizeWindowHint with only the title hint shows no frame buttons; each button appears only
  // when the template's frame asks for it.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (dialog.frame.systemMenu) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  }
  if (dialog.frame.minimizeBox) {
    flags |= Qt::WindowMinimizeButtonHint;
  }
  if (dialog.frame.maximizeBox) {
    flags |= Qt::WindowMaximizeButtonHint;
  }
  if (dialog.frame.contextHelp) {
    flags |= Qt::WindowContextHelpButtonHint;
  }
  widget->setWindowFlags(flags);
  widget->setWindowTitle(qt::FromUtf8(dialog.title));
  const QSize client(HorizontalPixels(dialog.clientWidth, baseUnits),
                     VerticalPixels(dialog.clientHeight, baseUnits));
  // A resizable window only starts at the template's client size; any other is held at it.
  if (dialog.frame.resizable) {
    widget->resize(client);
  } else {
    widget->setFixedSize(client);
  }

  // Asked before the controls are made: the window manager answers while they are.
  frameQuestion = std::make_unique<qt::FrameExtentsQuestion>(*widget);

  keyRouter = std::make_unique<qt::KeyRouter>(*this);
  qt::BuildControls(*this);
  widget->installEventFilter(keyRouter.get());
  // Only controls that BuildControls recorded in `controls` get the router.
  for (const auto& [number, control] : controls) {
    control->installEventFilter(keyRouter.get());
  }
}

PlatformWindow::~PlatformWindow() {
  // The controls go with the widget; the router must not see their last events.
  for (const auto& [number, control] : controls) {
    control->removeEventFilter(keyRouter.get());
  }
  // keyRouter is declared after widget, so it is destroyed before the widget and its controls;
  // removing the filters first keeps it from being called once gone.
  widget->removeEventFilter(keyRouter.get());
}

void PlatformWindow::KeepFailure() {
  // Called from a catch block, so current_exception holds what was thrown; leaving the loop lets
  // RunModalLoop rethrow it, and until then Tell ignores later events.
  failure = std::current_exception();
  if (loop != nullptr) {
    loop->exit();
  }
}

QWidget* PlatformWindow::Control(int control) const {
  const auto found = controls.find(control);
  return found == controls.end() ? nullptr : found->second;
}

// A focused child inside a control counts as that control; 0 when no control matches, as when
// nothing has focus.
int PlatformWindow::ControlNumberOf(const QWidget* child) const {
  for (const auto& [number, control] : controls) {
    if (control == child || control->isAncestorOf(child)) {
      return number;
    }
  }
  return 0;
}

namespace qt {
namespace {

// Tab and Backtab both become Tab; ModifiersOf turns Backtab into a held Shift. Any unlisted key
// is Other.
Key KeyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return Key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return Key::Enter;
    case Qt::Key_Escape:
      return Key::Escape;
    case Qt::Key_F1:
      return Key::F1;
    case Qt::Key_F4:
      return Key::F4;
    case Qt::Key_Up:
      return Key::Up;
    case Qt::Key_Down:
      return Key::Down;
    case Qt::Key_Left:
      return Key::Left;
    case Qt::Key_Right:
      return Key::Right;
    case Qt::Key_Space:
      return Key::Space;
    default:
      return Key::Other;
  }
}

KeyModifiers ModifiersOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers held = event.modifiers();
  // Qt may report Shift+Tab as Key_Backtab, with or without Shift among the modifiers, so Backtab
  // counts as Shift.
  return {.shift = held.testFlag(Qt::ShiftModifier) || event.key() == Qt::Key_Backtab,
          .control = held.testFlag(Qt::ControlModifier),
          .alt = held.testFlag(Qt::AltModifier)};
}

}  // namespace

DialogWidget::DialogWidget(PlatformWindow& window) : m_window(window) {
  // PlatformWindow owns the widget through a unique_ptr, so closing must never delete it.
  setAttribute(Qt::WA_DeleteOnClose, false);
}

void DialogWidget::closeEvent(QCloseEvent* event) {
  // The close box and the window menu's Close: the window decides whether it closes.
  event->ignore();
  m_window.Tell([](WindowEvents& to) { to.CloseAsked(); });
}

void DialogWidget::paintEvent(QPaintEvent* event) {
  // The framework hears of the paint before Qt's own painting runs.
  m_window.Tell([](WindowEvents& to) { to.Paint(); });
  QWidget::paintEvent(event);
}

// The keyboard rules' decisions carried out on Qt's widgets.
class KeyRouterHands final : public KeyHands {
 public:
  KeyRouterHands(PlatformWindow& window, bool backward) : m_window(window), m_backward(backward) {}

  void MoveFocus(int control, bool selectAll) override {
    if (QWidget* target = m_window.Control(control)) {
      target->setFocus(m_backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
      if (auto* edit = qobject_cast<QLineEdit*>(target); edit != nullptr && selectAll) {
        edit->selectAll();
      }
    }
  }

  // Returns false for a control that is not a radio button, leaving focus and checks as they were.
  bool FocusAndCheck(int control) override {
    auto* radio = qobject_cast<QRadioButton*>(m_window.Control(control));
    if (radio == nullptr) {
      return false;
    }
    radio->setFocus(Qt::OtherFocusReason);
    radio->setChecked(true);
    return true;
  }

 private:
  PlatformWindow& m_window;
  bool m_backward;
};

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses are routed; every other event goes on as usual.
  if (event->type() != QEvent::KeyPress) {
    return QObject::eventFilter(watched, event);
  }
  const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
  const Key key = KeyOf(keyEvent.key());
  const int focused = m_window.ControlNumberOf(m_window.widget->focusWidget());
  const KeyDecision decision =
      DecideDialogKey(m_window.dialog, focused, key, ModifiersOf(keyEvent));
  // Returning false lets the key reach the focused control; any other decision consumes it here.
  if (decision.kind == KeyDecision::Kind::PassToControl) {
    return false;
  }
  KeyRouterHands hands(m_window, keyEvent.modifiers().testFlag(Qt::ShiftModifier));
  m_window.Tell([&](WindowEvents& to) { DeliverKeyDecision(decision, hands, to); });
  return true;
}

}  // namespace qt
}  // namespace framework
