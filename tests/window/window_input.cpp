/*
 * Drives a running dialog as a user would and reads back its checked crop-class buttons. Keys go
 * to the widget holding the focus; clicks are sent to the top-level window's platform window at
 * mapped coordinates so Qt hit-tests them itself, which needs the window already shown. RunActive
 * wraps RunModal so the steps start only once the window is active.
 */
#include "window_input.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>

#include "ui/resource.h"
#include "window_fixture.h"

namespace fokuro::testing {

framework::LRESULT RunActive(framework::CDialog& dialog, const std::function<void()>& steps) {
  return RunModal(dialog, [&dialog, &steps] {
    QWidget* window = WindowOf(dialog);
    // If activation never comes the steps are skipped and a failure is recorded instead.
    if (QTest::qWaitForWindowActive(window)) {
      steps();
    } else {
      ADD_FAILURE() << "the window never became active";
    }
    // Ends the dialog with the cancel code only while it still has a handle and is visible, so
    // steps that already ended it are not ended twice.
    if (dialog.m_hWnd != nullptr && window->isVisible()) {
      dialog.EndDialog(framework::IDCANCEL);
    }
  });
}

void Type(const QString& text) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr) << "no widget has the keyboard focus";
  QTest::keyClicks(focus, text);
}

void PressKey(const framework::CWnd& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* top = WindowOf(window);
  EXPECT_NE(top, nullptr) << "no window to press a key in";
  if (top == nullptr) {
    return;
  }
  QWidget* focus = top->focusWidget();
  QTest::keyClick(focus != nullptr ? focus : top, key, modifiers);
}

void TypeInto(const framework::CWnd& window, int control, std::string_view text) {
  QLineEdit* edit = EditOf(window, control);
  if (edit == nullptr) {
    return;
  }
  // The click gives the field the focus and End puts the caret after its text, so `text` is
  // appended.
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClicks(edit, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void ClickAt(QWidget* widget, QPoint at) {
  ASSERT_NE(widget, nullptr);
  QWidget* top = widget->window();
  QWindow* platformWindow = top->windowHandle();
  ASSERT_NE(platformWindow, nullptr) << "the window was never shown";
  QTest::mouseClick(platformWindow, Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, at));
}

void Click(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  ClickAt(widget, widget->rect().center());
}

void Click(const framework::CWnd& window, int control) {
  Click(ControlOf(window, control));
}

std::vector<int> CheckedClasses(const framework::CWnd& window) {
  std::vector<int> checked;
  // Relies on the crop-class numbers being consecutive from IDC_CROP_1_0 to IDC_CROP_1_7.
  for (int button = IDC_CROP_1_0; button <= IDC_CROP_1_7; ++button) {
    if (window.IsDlgButtonChecked(button) != framework::BST_UNCHECKED) {
      checked.push_back(button);
    }
  }
  return checked;
}

}  // namespace fokuro::testing
