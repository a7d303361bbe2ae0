// Tab, Shift+Tab and the arrows, pressed on the widget that really holds the keyboard focus.
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <vector>

#include "named_rows.h"
#include "ui/converter_dlg.h"
#include "ui/resource.h"
#include "window_fixture.h"
#include "window_input.h"

namespace fokuro::testing {
namespace {

// The only tab stops, in the order Tab visits them. NextInCycle wraps around this array, and the
// run checks expect no other control ever to take the focus by Tab or Shift+Tab.
constexpr std::array kTabCycle{IDC_WIDE_MM, IDC_TELE_MM, IDC_CONVERT, IDC_CLEAR};

// The control with the application's keyboard focus, which is where a typed key goes.
int KeyboardFocus() {
  const QWidget* focus = QApplication::focusWidget();
  // A widget without the "controlId" property gives an invalid QVariant, whose toInt() is 0. So 0
  // stands for both "no focus" and "focus on a widget with no number", and it never equals a real
  // control id.
  return focus == nullptr ? 0 : focus->property("controlId").toInt();
}

int NextInCycle(int control, bool backward) {
  // A control outside the cycle yields 0. The caller then expects the focus to land nowhere, so a
  // run has to begin on a tab stop.
  const auto* at = std::find(kTabCycle.begin(), kTabCycle.end(), control);
  if (at == kTabCycle.end()) {
    return 0;
  }
  const auto index = static_cast<std::size_t>(at - kTabCycle.begin());
  // Stepping back adds size - 1 instead of subtracting 1, so the unsigned index never goes below
  // zero. Example: backward from IDC_WIDE_MM, index 0, gives (0 + 3) % 4 = 3, which is IDC_CLEAR.
  // Forward from IDC_CLEAR, index 3, gives (3 + 1) % 4 = 0, which is IDC_WIDE_MM.
  return kTabCycle[(index + (backward ? kTabCycle.size() - 1 : 1)) % kTabCycle.size()];
}

// Every test here sends Tab and Shift+Tab through this function, so each direction is pressed the
// same way everywhere.
void PressTab(const framework::CWnd& dialog, bool backward) {
  if (backward) {
    // What X11 delivers for Shift+Tab.
    PressKey(dialog, Qt::Key_Backtab, Qt::ShiftModifier);
  } else {
    PressKey(dialog, Qt::Key_Tab);
  }
}

// A long run of presses in one direction: each lands on the cycle's next tab stop, so none
// ever lands on a radio button, a result field, 2009, 2011 or 2012.
void ExpectRunFollowsTheCycle(const framework::CWnd& dialog, bool backward, int presses) {
  for (int i = 0; i < presses; ++i) {
    // Each press is compared with the successor of the focus just before it, not of the run's
    // start. One wrong stop fails at that press, and the message names the press number and where
    // it came from.
    const int from = KeyboardFocus();
    PressTab(dialog, backward);
    ASSERT_EQ(KeyboardFocus(), NextInCycle(from, backward))
        << (backward ? "Shift+Tab" : "Tab") << " number " << i + 1 << " from " << from;
  }
}

std::vector<int> CheckedRadios(const framework::CWnd& dialog) {
  std::vector<int> checked;
  // This walks the ids as consecutive integers from IDC_CROP_1_0 to IDC_CROP_1_7, so it counts on
  // the eight radio ids being contiguous.
  for (int radio = IDC_CROP_1_0; radio <= IDC_CROP_1_7; ++radio) {
    // Any state other than unchecked counts as checked. The result is in ascending id order, and
    // callers compare it with a one-element vector, so exactly one radio may be set.
    if (dialog.IsDlgButtonChecked(radio) != framework::BST_UNCHECKED) {
      checked.push_back(radio);
    }
  }
  return checked;
}

using KeyboardWindowTest = WindowTest;

TEST_F(KeyboardWindowTest, TabFromAFreshWindowGoesWideTeleConvertClearAndBack) {
  CConverterDlg dialog;
  RunActive(dialog, [&] {
    ASSERT_EQ(QApplication::activeWindow(), WindowOf(dialog));
    // KeyboardFocus reads the application's focus widget, and Qt gives that only inside the active
    // window, so this check and the one above must hold before any key press means anything. A
    // fresh window starts with the focus in IDC_WIDE_MM.
    ASSERT_EQ(KeyboardFocus(), IDC_WIDE_MM);
    std::vector<int> landed;
    // Eight presses make two full laps of the four stops, so the wrap from IDC_CLEAR back to
    // IDC_WIDE_MM is seen twice and the walk ends where it began.
    for (int i = 0; i < 8; ++i) {
      PressKey(dialog, Qt::Key_Tab);
      landed.push_back(KeyboardFocus());
    }
    EXPECT_EQ(landed, (std::vector{IDC_TELE_MM, IDC_CONVERT, IDC_CLEAR, IDC_WIDE_MM, IDC_TELE_MM,
                                   IDC_CONVERT, IDC_CLEAR, IDC_WIDE_MM}));
  });
}

TEST_F(KeyboardWindowTest, ShiftTabFromAFreshWindowGoesClearConvertTeleWideAndBack) {
  CConverterDlg dialog;
  RunActive(dialog, [&] {
    ASSERT_EQ(KeyboardFocus(), IDC_WIDE_MM);
    std::vector<int> landed;
    for (int i = 0; i < 8; ++i) {
      PressTab(dialog, true);
      landed.push_back(KeyboardFocus());
    }
    // This is the reverse of the forward order. The first Shift+Tab already wraps from IDC_WIDE_MM
    // to IDC_CLEAR.
    EXPECT_EQ(landed, (std::vector{IDC_CLEAR, IDC_CONVERT, IDC_TELE_MM, IDC_WIDE_MM, IDC_CLEAR,
                                   IDC_CONVERT, IDC_TELE_MM, IDC_WIDE_MM}));
  });
}

TEST_F(KeyboardWindowTest, TabbingIntoTheTeleInputOfAFreshWindowSelectsItsTextAndTypingReplacesIt) {
  CConverterDlg dialog;
  RunActive(dialog, [&] {
    // The text is set before the Tab. Typing "200" can then leave exactly "200" only if the whole
    // of "135mm" was selected and replaced rather than appended to.
    dialog.SetDlgItemText(IDC_TELE_MM, "135mm");
    PressKey(dialog, Qt::Key_Tab);
    ASSERT_EQ(KeyboardFocus(), IDC_TELE_MM);
    EXPECT_EQ(EditOf(dialog, IDC_TELE_MM)->selectedText(), QStringLiteral("135mm"));
    Type(QStringLiteral("200"));
    EXPECT_EQ(TextOf(dialog, IDC_TELE_MM), "200");
  });
}

// Clicks give the focus to a control Tab never reaches; Tab must still come back to the cycle.
struct StartRow : fokuro::testing::NamedRow {
  // The control clicked first, then the focus expected after one Tab and after one Shift+Tab from
  // there.
  int clicked;
  int afterTab;
  int afterShiftTab;
};

class TabAfterClickTest : public WindowTest, public ::testing::WithParamInterface<StartRow> {};

TEST_P(TabAfterClickTest, TabAndShiftTabGoToTheNearestTabStopAndStayInTheCycle) {
  ConverterRecordingDialog dialog;
  RunActive(dialog, [&] {
    // Both directions run on the same window, one after the other.
    for (const bool backward : {false, true}) {
      SCOPED_TRACE(backward ? "Shift+Tab" : "Tab");
      // From the window's first focus, so a click that takes no focus leaves it in 3010.
      dialog.GotoDlgCtrl(IDC_WIDE_MM);
      Click(ControlOf(dialog, GetParam().clicked));
      PressTab(dialog, backward);
      EXPECT_EQ(KeyboardFocus(), backward ? GetParam().afterShiftTab : GetParam().afterTab);
      // Nine more presses is more than two laps, so the focus must stay in the cycle long after
      // the click.
      ExpectRunFollowsTheCycle(dialog, backward, 9);
    }
  });
}

// Every control outside the cycle re-enters it at its ends: Tab gives IDC_WIDE_MM and Shift+Tab
// gives IDC_CLEAR. Controls inside the cycle give their neighbours; for example, from IDC_CONVERT,
// Tab gives IDC_CLEAR and Shift+Tab gives IDC_TELE_MM.
INSTANTIATE_TEST_SUITE_P(
    Rows, TabAfterClickTest,
    ::testing::Values(StartRow{"radio_1001", IDC_CROP_1_0, IDC_WIDE_MM, IDC_CLEAR},
                      StartRow{"radio_1002", IDC_CROP_1_1, IDC_WIDE_MM, IDC_CLEAR},
                      StartRow{"radio_1003", IDC_CROP_1_2, IDC_WIDE_MM, IDC_CLEAR},
                      StartRow{"radio_1004", IDC_CROP_1_3, IDC_WIDE_MM, IDC_CLEAR},
                      StartRow{"radio_1005", IDC_CROP_1_4, IDC_WIDE_MM, IDC_CLEAR},
                      StartRow{"radio_1006", IDC_CROP_1_5, IDC_WIDE_MM, IDC_CLEAR},
                      StartRow{"radio_1007", IDC_CROP_1_6, IDC_WIDE_MM, IDC_CLEAR},
                      StartRow{"radio_1008", IDC_CROP_1_7, IDC_WIDE_MM, IDC_CLEAR},
                      StartRow{"wide_result_4016", IDC_WIDE_RESULT, IDC_WIDE_MM, IDC_CLEAR},
                      StartRow{"tele_result_4017", IDC_TELE_RESULT, IDC_WIDE_MM, IDC_CLEAR},
                      StartRow{"exit_2009", IDC_EXIT, IDC_WIDE_MM, IDC_CLEAR},
                      StartRow{"author_web_2011", IDC_AUTHOR_WEB, IDC_WIDE_MM, IDC_CLEAR},
                      StartRow{"convert_2008", IDC_CONVERT, IDC_CLEAR, IDC_TELE_MM},
                      StartRow{"clear_2010", IDC_CLEAR, IDC_WIDE_MM, IDC_CONVERT},
                      StartRow{"wide_input_3010", IDC_WIDE_MM, IDC_TELE_MM, IDC_CLEAR},
                      StartRow{"tele_input_3011", IDC_TELE_MM, IDC_CONVERT, IDC_WIDE_MM},
                      // The picture takes no focus: Tab goes on from 3010.
                      StartRow{"icon_picture_2012", IDC_AUTHOR_ICON, IDC_TELE_MM, IDC_CLEAR}),
    RowName{});

struct SelectRow : fokuro::testing::NamedRow {
  int clicked;
  bool backward;
  int target;
};

class TabIntoInputTest : public WindowTest, public ::testing::WithParamInterface<SelectRow> {};

TEST_P(TabIntoInputTest, SelectsTheWholeTextSoThatTypingReplacesIt) {
  ConverterRecordingDialog dialog;
  RunActive(dialog, [&] {
    dialog.SetDlgItemText(IDC_WIDE_MM, "28mm");
    dialog.SetDlgItemText(IDC_TELE_MM, "135 tele");
    // The expected selection is read before any click, so it is the whole text set above: "28mm"
    // or "135 tele". Because of the space in "135 tele", a selection that stopped at a word would
    // not match.
    const std::string before = TextOf(dialog, GetParam().target);
    Click(ControlOf(dialog, GetParam().clicked));
    PressTab(dialog, GetParam().backward);
    ASSERT_EQ(KeyboardFocus(), GetParam().target);
    EXPECT_EQ(EditOf(dialog, GetParam().target)->selectedText().toStdString(), before);
    Type(QStringLiteral("50"));
    EXPECT_EQ(TextOf(dialog, GetParam().target), "50");
  });
}

// Each row names the control clicked, the direction, and the input the press must reach, including
// the wrap from IDC_CLEAR into IDC_WIDE_MM.
INSTANTIATE_TEST_SUITE_P(
    Rows, TabIntoInputTest,
    ::testing::Values(SelectRow{"tab_from_wide_into_tele", IDC_WIDE_MM, false, IDC_TELE_MM},
                      SelectRow{"shift_tab_from_convert_into_tele", IDC_CONVERT, true, IDC_TELE_MM},
                      SelectRow{"tab_from_clear_wraps_into_wide", IDC_CLEAR, false, IDC_WIDE_MM},
                      SelectRow{"shift_tab_from_tele_into_wide", IDC_TELE_MM, true, IDC_WIDE_MM},
                      SelectRow{"tab_from_a_radio_into_wide", IDC_CROP_1_3, false, IDC_WIDE_MM}),
    RowName{});

struct ArrowRow : fokuro::testing::NamedRow {
  int clicked;
  Qt::Key key;
  int target;
};

class RadioArrowTest : public WindowTest, public ::testing::WithParamInterface<ArrowRow> {};

TEST_P(RadioArrowTest, MovesTheFocusAndTheCheckTogether) {
  CConverterDlg dialog;
  RunActive(dialog, [&] {
    // A click on a radio has to both focus it and check it, or the arrow would start from
    // somewhere else. The two asserts below pin both.
    Click(ControlOf(dialog, GetParam().clicked));
    ASSERT_EQ(KeyboardFocus(), GetParam().clicked);
    ASSERT_EQ(CheckedRadios(dialog), std::vector{GetParam().clicked});
    PressKey(dialog, GetParam().key);
    EXPECT_EQ(KeyboardFocus(), GetParam().target);
    // The check must move along with the focus. A single-element result also proves that the
    // clicked radio was cleared.
    EXPECT_EQ(CheckedRadios(dialog), std::vector{GetParam().target});
  });
}

// Down and Right go to the next id, and Up and Left to the previous one. At either end the move
// wraps: Up on IDC_CROP_1_0 reaches IDC_CROP_1_7.
INSTANTIATE_TEST_SUITE_P(
    Rows, RadioArrowTest,
    ::testing::Values(
        ArrowRow{"down_after_1003", IDC_CROP_1_2, Qt::Key_Down, IDC_CROP_1_3},
        ArrowRow{"right_after_1003", IDC_CROP_1_2, Qt::Key_Right, IDC_CROP_1_3},
        ArrowRow{"up_after_1003", IDC_CROP_1_2, Qt::Key_Up, IDC_CROP_1_1},
        ArrowRow{"left_after_1003", IDC_CROP_1_2, Qt::Key_Left, IDC_CROP_1_1},
        ArrowRow{"up_on_1001_wraps_to_1008", IDC_CROP_1_0, Qt::Key_Up, IDC_CROP_1_7},
        ArrowRow{"left_on_1001_wraps_to_1008", IDC_CROP_1_0, Qt::Key_Left, IDC_CROP_1_7},
        ArrowRow{"down_on_1008_wraps_to_1001", IDC_CROP_1_7, Qt::Key_Down, IDC_CROP_1_0},
        ArrowRow{"right_on_1008_wraps_to_1001", IDC_CROP_1_7, Qt::Key_Right, IDC_CROP_1_0}),
    RowName{});

struct RadioRow : fokuro::testing::NamedRow {
  int radio;
};

class RadioClickTest : public WindowTest, public ::testing::WithParamInterface<RadioRow> {
 protected:
  // Checks another button first, by its mark, so the click under test has something to clear.
  void ClickAfterAnotherAt(QPoint (*where)(const QWidget&)) {
    CConverterDlg dialog;
    RunActive(dialog, [&] {
      // The other radio always differs from the one under test, since IDC_CROP_1_0 pairs with
      // IDC_CROP_1_7 and every other radio pairs with IDC_CROP_1_0.
      const int other = GetParam().radio == IDC_CROP_1_0 ? IDC_CROP_1_7 : IDC_CROP_1_0;
      QWidget* otherRadio = ControlOf(dialog, other);
      // This click lands 4 pixels from the left at half height, near the mark. The click under
      // test then differs from it only in where it lands.
      ClickAt(otherRadio, QPoint(4, otherRadio->height() / 2));
      ASSERT_EQ(CheckedRadios(dialog), std::vector{other});
      QWidget* radio = ControlOf(dialog, GetParam().radio);
      ClickAt(radio, where(*radio));
      EXPECT_EQ(CheckedRadios(dialog), std::vector{GetParam().radio});
    });
  }
};

TEST_P(RadioClickTest, AClickInTheMiddleLeavesExactlyThatOneChecked) {
  ClickAfterAnotherAt([](const QWidget& radio) { return radio.rect().center(); });
}

// The control is the whole rectangle, not only its mark and text.
TEST_P(RadioClickTest, AClickNearTheRightEndLeavesExactlyThatOneChecked) {
  ClickAfterAnotherAt(
      [](const QWidget& radio) { return QPoint(radio.width() - 3, radio.height() / 2); });
}

// All eight radios are tested, and each one is clicked after another radio has been set.
INSTANTIATE_TEST_SUITE_P(
    Rows, RadioClickTest,
    ::testing::Values(RadioRow{"crop_1_0", IDC_CROP_1_0}, RadioRow{"crop_1_1", IDC_CROP_1_1},
                      RadioRow{"crop_1_2", IDC_CROP_1_2}, RadioRow{"crop_1_3", IDC_CROP_1_3},
                      RadioRow{"crop_1_4", IDC_CROP_1_4}, RadioRow{"crop_1_5", IDC_CROP_1_5},
                      RadioRow{"crop_1_6", IDC_CROP_1_6}, RadioRow{"crop_1_7", IDC_CROP_1_7}),
    RowName{});

}  // namespace
}  // namespace fokuro::testing
