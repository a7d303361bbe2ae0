// The contract suite against the Qt backend, offscreen, with Qt Test's real events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <vector>

#include "backend_harness.h"
#include "contract_main.h"
#include "framework/qt/qt_backend.h"

namespace fokuro::contract {
namespace {

using framework::qt::QtBackend;

// Maps the suite's keys to Qt keys for QTest; Key::Other, and any value the switch does not name,
// falls through to Qt::Key_A.
Qt::Key QtKeyOf(framework::Key key) {
  switch (key) {
    case framework::Key::Tab:
      return Qt::Key_Tab;
    case framework::Key::Enter:
      return Qt::Key_Return;
    case framework::Key::Escape:
      return Qt::Key_Escape;
    case framework::Key::F1:
      return Qt::Key_F1;
    case framework::Key::F4:
      return Qt::Key_F4;
    case framework::Key::Up:
      return Qt::Key_Up;
    case framework::Key::Down:
      return Qt::Key_Down;
    case framework::Key::Left:
      return Qt::Key_Left;
    case framework::Key::Right:
      return Qt::Key_Right;
    case framework::Key::Space:
      return Qt::Key_Space;
    case framework::Key::Other:
      break;
  }
  return Qt::Key_A;
}

class QtHarness final : public BackendHarness {
 public:
  // The program name goes to the QtBackend, which is constructed before the body runs; main passes
  // argv[0].
  explicit QtHarness(const char* programName) : m_backend(programName) {}

  framework::Backend& Backend() override { return m_backend; }

  // Steps only collect here; they run during the next RunModal, once its window is active.
  void Post(std::function<void()> step) override { m_steps.push_back(std::move(step)); }

  framework::LRESULT RunModal(framework::CDialog& dialog) override {
    // Taking the queue empties it, so steps posted for this run cannot leak into a later one.
    std::vector<std::function<void()>> steps = std::exchange(m_steps, {});
    // Owned by this run, so that a window ended before its loop leaves no step behind for the
    // next run's loop.
    QTimer start;
    start.setSingleShot(true);
    // The lambda copies the steps. It runs from inside DoModal's event loop because a
    // zero-interval timer fires only once that loop is processing events.
    QObject::connect(&start, &QTimer::timeout, [&dialog, steps] {
      QWidget* window = QtBackend::WindowWidget(dialog.m_hWnd);
      // Later steps send real input, which needs an active window to land in, so a window that
      // never activates is recorded as a test failure.
      if (window == nullptr || !QTest::qWaitForWindowActive(window)) {
        ADD_FAILURE() << "the window never became active";
      }
      for (const auto& step : steps) {
        // A step may end the dialog. The check runs before each step, so the remaining steps are
        // dropped rather than sent to a closed window.
        if (dialog.m_hWnd == nullptr || !window->isVisible()) {
          return;
        }
        step();
      }
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If the steps leave the window open, it is ended after 5000 ms with kLeftOpen as the result,
    // so the run returns instead of blocking the suite.
    QObject::connect(&watchdog, &QTimer::timeout, [&dialog] {
      if (dialog.m_hWnd != nullptr) {
        dialog.EndDialog(kLeftOpen);
      }
    });
    start.start(0);
    watchdog.start(5000);
    // Both timers are locals, so they are destroyed once DoModal returns and cannot fire into a
    // later run.
    return dialog.DoModal();
  }

  void Click(framework::HWND window, int control) override {
    MouseOn(window, control, [](QWindow* top, QPoint at) {
      QTest::mouseClick(top, Qt::LeftButton, Qt::NoModifier, at);
    });
  }

  void DoubleClick(framework::HWND window, int control) override {
    MouseOn(window, control, [](QWindow* top, QPoint at) {
      QTest::mouseDClick(top, Qt::LeftButton, Qt::NoModifier, at);
    });
  }

  // The left button on the control's centre, through the window as the user's would come.
  template <typename MouseAction>
  static void MouseOn(framework::HWND window, int control, MouseAction action) {
    // ASSERT_NE returns from this void function on failure, so the action never runs for an
    // unknown control id.
    QWidget* widget = QtBackend::ControlWidget(window, control);
    ASSERT_NE(widget, nullptr) << control;
    QWidget* top = widget->window();
    // The centre is mapped into top-level coordinates, because QTest's mouse functions take a
    // QWindow and a point in it.
    action(top->windowHandle(), widget->mapTo(top, widget->rect().center()));
  }

  void PressKey(framework::HWND /*window*/, framework::Key key,
                framework::KeyModifiers held) override {
    // The window argument is unused; keys go to whichever widget has focus, as a real keyboard's
    // would.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the keyboard focus";
    // Each modifier flag is set only when the matching field of held is true.
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, held.shift);
    modifiers.setFlag(Qt::ControlModifier, held.control);
    modifiers.setFlag(Qt::AltModifier, held.alt);
    QTest::keyClick(focus, QtKeyOf(key), modifiers);
  }

  void Type(framework::HWND /*window*/, std::string_view utf8) override {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the keyboard focus";
    // keyClicks sends one key click per character of the converted text.
    QTest::keyClicks(focus, QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  }

  // close() goes through the widget's close handling, as a click on the title bar's close box
  // would.
  void CloseBox(framework::HWND window) override { QtBackend::WindowWidget(window)->close(); }

  bool IsVisible(framework::HWND window) override {
    return QtBackend::WindowWidget(window)->isVisible();
  }

 private:
  QtBackend m_backend;
  std::vector<std::function<void()>> m_steps;
};

}  // namespace

}  // namespace fokuro::contract

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The last argument 0 keeps any platform already set in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The harness is built after the environment is set, so its QtBackend is constructed with the
  // offscreen platform in place.
  fokuro::contract::QtHarness harness(argv[0]);
  return fokuro::contract::RunContractSuite(harness);
}
