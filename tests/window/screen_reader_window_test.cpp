// What a screen reader finds in the window: each control once.
#include <QAccessible>
#include <QAccessibleInterface>

#include "ui/converter_dlg.h"
#include "ui/converter_template.h"
#include "window_fixture.h"

namespace fokuro::testing {
namespace {

using ScreenReaderWindowTest = WindowTest;

// A control that holds another accessible thing (a label inside a button) is read twice.
TEST_F(ScreenReaderWindowTest, EveryControlIsOneThingWithNothingInside) {
  CConverterDlg dialog;
  RunModal(dialog, [&] {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(WindowOf(dialog));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->childCount(), static_cast<int>(ConverterDialogTemplate().controls.size()));
    for (int i = 0; i < window->childCount(); ++i) {
      const QAccessibleInterface* control = window->child(i);
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(control->childCount(), 0) << control->text(QAccessible::Name).toStdString();
    }
    dialog.EndDialog(framework::IDOK);
  });
}

}  // namespace
}  // namespace fokuro::testing
