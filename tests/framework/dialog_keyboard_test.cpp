/*
 * Checks DecideDialogKey and FirstTabStop, which turn a template, the focused control's number, a
 * key and its modifiers into a decision without touching any window. Most rows use one form
 * template through Press; smaller templates cover radio groups, statics that carry tab stops, a
 * dialog without tab stops, and tab stops at both ends of the order. Tab order and radio groups
 * follow the template's control order, group starts and tab-stop styles, and focus 0 or an unknown
 * number means no focus.
 */
#include "framework/dialog_manager/dialog_keyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <set>

#include "named_rows.h"

namespace framework {

// Prints the kind as its number, so a failing comparison shows all three fields.
void PrintTo(const KeyDecision& decision, std::ostream* out) {
  *out << "{kind " << static_cast<int>(decision.kind) << ", control " << decision.control
       << ", selectAll " << decision.selectAll << "}";
}

namespace {

using Kind = KeyDecision::Kind;

// A small dialog of these tests' own, shaped as a form usually is: a radio group closed by
// the group box after it, inputs and buttons with tab stops, read-only results and buttons
// without, a picture that reports clicks, and labels.
constexpr int kRadio1 = 101, kRadio2 = 102, kRadio3 = 103, kRadio4 = 104, kRadio5 = 105,
              kRadio6 = 106, kRadio7 = 107, kRadio8 = 108;
// Numbers are grouped by role in hundreds, but only the order of kFormControls sets the tab order:
// Tab goes from the second input, 302, to the first button, 201.
constexpr int kFirstInput = 301, kSecondInput = 302;
constexpr int kFirstButton = 201, kSecondButton = 202;
constexpr int kFirstResult = 401, kSecondResult = 402;
// Neither has a tab stop, and the second is multi-line; Enter still treats both as buttons.
constexpr int kPlainButton = 203, kWrappingButton = 204;
// It reports clicks, yet it is not in kFocusable, and Enter on it acts as on a non-button.
constexpr int kPicture = 205;

// clang-format off
constexpr std::array kFormControls{
    ControlTemplate{kRadio1, ControlKind::AutoRadioButton, "", 13, 19, 90, 8, kGroupStart},
    ControlTemplate{kRadio2, ControlKind::AutoRadioButton, "", 13, 29, 90, 8, kNoStyle},
    ControlTemplate{kRadio3, ControlKind::AutoRadioButton, "", 13, 39, 90, 8, kNoStyle},
    ControlTemplate{kRadio4, ControlKind::AutoRadioButton, "", 13, 49, 90, 8, kNoStyle},
    ControlTemplate{kRadio5, ControlKind::AutoRadioButton, "", 13, 59, 90, 8, kNoStyle},
    ControlTemplate{kRadio6, ControlKind::AutoRadioButton, "", 13, 69, 90, 8, kNoStyle},
    ControlTemplate{kRadio7, ControlKind::AutoRadioButton, "", 13, 79, 90, 8, kNoStyle},
    ControlTemplate{kRadio8, ControlKind::AutoRadioButton, "", 13, 89, 90, 8, kNoStyle},
    ControlTemplate{IDC_STATIC, ControlKind::GroupBox, "", 7, 7, 100, 97, kGroupStart},
    ControlTemplate{kFirstInput, ControlKind::Edit, "", 13, 110, 40, 14, kTabStop | kBorder},
    ControlTemplate{kSecondInput, ControlKind::Edit, "", 60, 110, 40, 14, kTabStop | kBorder},
    ControlTemplate{kFirstButton, ControlKind::PushButton, "", 13, 150, 30, 14, kTabStop},
    ControlTemplate{kSecondButton, ControlKind::PushButton, "", 45, 150, 30, 14, kTabStop},
    ControlTemplate{kFirstResult, ControlKind::Edit, "", 13, 130, 40, 14, kReadOnly | kBorder},
    ControlTemplate{kSecondResult, ControlKind::Edit, "", 60, 130, 40, 14, kReadOnly | kBorder},
    ControlTemplate{kPlainButton, ControlKind::PushButton, "", 77, 150, 30, 14, kNoStyle},
    ControlTemplate{kWrappingButton, ControlKind::PushButton, "", 13, 166, 30, 14, kMultiLine},
    ControlTemplate{kPicture, ControlKind::IconPicture, "", 45, 166, 20, 20, kNotify, 1},
    ControlTemplate{IDC_STATIC, ControlKind::Label, "", 60, 166, 40, 8, kGroupStart},
};
// clang-format on
const DialogTemplate kForm{1, "form", {"gothic", 11}, 115, 190, {}, kFormControls};

// Every control the focus can be on, by a click or by the keyboard.
constexpr std::array kFocusable{kRadio1,      kRadio2,       kRadio3,      kRadio4,
                                kRadio5,      kRadio6,       kRadio7,      kRadio8,
                                kFirstInput,  kSecondInput,  kFirstResult, kSecondResult,
                                kFirstButton, kSecondButton, kPlainButton, kWrappingButton};

// Modifier sets built from designated initializers; any field not named stays false.
constexpr KeyModifiers kNone{};
constexpr KeyModifiers kShift{.shift = true};
constexpr KeyModifiers kCtrl{.control = true};
constexpr KeyModifiers kAlt{.alt = true};

// Fixes the template to kForm, so the form rows give only focus, key and modifiers.
KeyDecision Press(int focus, Key key, KeyModifiers modifiers = kNone) {
  return DecideDialogKey(kForm, focus, key, modifiers);
}

// --- Tab and Shift+Tab ---

struct TabRow : fokuro::testing::NamedRow {
  // The control number before the key; 0 and 9999 stand for no focus and an unknown control.
  int focus;
  KeyDecision tab;
  KeyDecision shiftTab;
};

// Moving into an edit by Tab expects selectAll true, so its text gets selected; moving onto a
// button expects it false.
constexpr KeyDecision IntoEdit(int id) {
  return {Kind::MoveFocus, id, true};
}
constexpr KeyDecision OntoButton(int id) {
  return {Kind::MoveFocus, id, false};
}

class TabTest : public ::testing::TestWithParam<TabRow> {};

// Tab goes to the next control in template order that has a tab stop, wrapping past the end.
TEST_P(TabTest, MovesToTheNextTabStop) {
  EXPECT_EQ(Press(GetParam().focus, Key::Tab), GetParam().tab);
}

// Shift+Tab searches backwards the same way, so from the first input it wraps to the second
// button.
TEST_P(TabTest, ShiftMovesToThePreviousTabStop) {
  EXPECT_EQ(Press(GetParam().focus, Key::Tab, kShift), GetParam().shiftTab);
}

// Controls without a tab stop start the search from their place in the order. The radios come
// before the inputs, so Tab finds the first input and Shift+Tab wraps to the second button. The
// results and spare buttons follow the second button and give the same answers, as do no focus and
// an unknown number.
INSTANTIATE_TEST_SUITE_P(
    Form, TabTest,
    ::testing::Values(
        TabRow{"first_input", kFirstInput, IntoEdit(kSecondInput), OntoButton(kSecondButton)},
        TabRow{"second_input", kSecondInput, OntoButton(kFirstButton), IntoEdit(kFirstInput)},
        TabRow{"first_button", kFirstButton, OntoButton(kSecondButton), IntoEdit(kSecondInput)},
        TabRow{"second_button_wraps", kSecondButton, IntoEdit(kFirstInput),
               OntoButton(kFirstButton)},
        TabRow{"no_focus", 0, IntoEdit(kFirstInput), OntoButton(kSecondButton)},
        TabRow{"unknown_focus", 9999, IntoEdit(kFirstInput), OntoButton(kSecondButton)},
        TabRow{"radio_1", kRadio1, IntoEdit(kFirstInput), OntoButton(kSecondButton)},
        TabRow{"radio_2", kRadio2, IntoEdit(kFirstInput), OntoButton(kSecondButton)},
        TabRow{"radio_3", kRadio3, IntoEdit(kFirstInput), OntoButton(kSecondButton)},
        TabRow{"radio_4", kRadio4, IntoEdit(kFirstInput), OntoButton(kSecondButton)},
        TabRow{"radio_5", kRadio5, IntoEdit(kFirstInput), OntoButton(kSecondButton)},
        TabRow{"radio_6", kRadio6, IntoEdit(kFirstInput), OntoButton(kSecondButton)},
        TabRow{"radio_7", kRadio7, IntoEdit(kFirstInput), OntoButton(kSecondButton)},
        TabRow{"radio_8", kRadio8, IntoEdit(kFirstInput), OntoButton(kSecondButton)},
        TabRow{"first_result", kFirstResult, IntoEdit(kFirstInput), OntoButton(kSecondButton)},
        TabRow{"second_result", kSecondResult, IntoEdit(kFirstInput), OntoButton(kSecondButton)},
        TabRow{"plain_button", kPlainButton, IntoEdit(kFirstInput), OntoButton(kSecondButton)},
        TabRow{"wrapping_button", kWrappingButton, IntoEdit(kFirstInput),
               OntoButton(kSecondButton)}),
    fokuro::testing::RowName{});

// From every focusable control and from no focus, with and without Shift, presses Tab twelve
// times, three rounds of the four stops, following each decision; each step must move the focus
// onto a tab stop.
TEST(TabRunTest, NeverLandsOffTheFourTabStops) {
  const std::set<int> tabStops{kFirstInput, kSecondInput, kFirstButton, kSecondButton};
  // One slot more than kFocusable, value-initialised, so the copy below leaves the last start at
  // 0.
  std::array<int, kFocusable.size() + 1> starts{};
  std::copy(kFocusable.begin(), kFocusable.end(), starts.begin());  // last start: no focus
  for (const KeyModifiers modifiers : {kNone, kShift}) {
    for (const int start : starts) {
      int focus = start;
      for (int press = 1; press <= 12; ++press) {
        const KeyDecision decision = Press(focus, Key::Tab, modifiers);
        SCOPED_TRACE(::testing::Message()
                     << "start " << start << ", shift " << modifiers.shift << ", press " << press);
        // ASSERT stops at the first wrong step, since every later step would start from a wrong
        // focus.
        ASSERT_EQ(decision.kind, Kind::MoveFocus);
        ASSERT_TRUE(tabStops.contains(decision.control)) << decision.control;
        focus = decision.control;
      }
    }
  }
}

// Ctrl or Alt with Tab, with or without Shift, does nothing, from an input and from a radio alike.
TEST(TabRunTest, TabWithCtrlOrAltDoesNothing) {
  for (const KeyModifiers modifiers : {kCtrl, kAlt, KeyModifiers{.shift = true, .control = true},
                                       KeyModifiers{.shift = true, .alt = true}}) {
    EXPECT_EQ(Press(kFirstInput, Key::Tab, modifiers).kind, Kind::Nothing);
    EXPECT_EQ(Press(kRadio3, Key::Tab, modifiers).kind, Kind::Nothing);
  }
}

// The radios and the group box before it have no tab stop, so the first stop in order is the first
// input.
TEST(FirstTabStopTest, IsTheFirstInput) {
  EXPECT_EQ(FirstTabStop(kForm), kFirstInput);
}

// --- Arrows ---

struct ArrowRow : fokuro::testing::NamedRow {
  int focus;
  Key key;
  KeyModifiers modifiers;
  KeyDecision expected;
};

// An arrow inside a radio group both moves the focus and checks the radio, with selectAll false.
constexpr KeyDecision CheckRadio(int id) {
  return {Kind::MoveFocusAndCheck, id, false};
}
constexpr KeyDecision kPass{Kind::PassToControl, 0, false};
constexpr KeyDecision kNothing{Kind::Nothing, 0, false};

class ArrowTest : public ::testing::TestWithParam<ArrowRow> {};

TEST_P(ArrowTest, Decides) {
  const ArrowRow& row = GetParam();
  EXPECT_EQ(Press(row.focus, row.key, row.modifiers), row.expected);
}

// Down and Right go to the next radio in the group, Up and Left to the previous, wrapping at the
// group's ends; Shift or Ctrl change nothing, and with Alt nothing happens. Edits, read-only or
// not, and no focus pass arrows on, while buttons do nothing with them, bare or with Alt or Shift.
INSTANTIATE_TEST_SUITE_P(
    Form, ArrowTest,
    ::testing::Values(
        ArrowRow{"down_3_to_4", kRadio3, Key::Down, kNone, CheckRadio(kRadio4)},
        ArrowRow{"right_3_to_4", kRadio3, Key::Right, kNone, CheckRadio(kRadio4)},
        ArrowRow{"up_3_to_2", kRadio3, Key::Up, kNone, CheckRadio(kRadio2)},
        ArrowRow{"left_3_to_2", kRadio3, Key::Left, kNone, CheckRadio(kRadio2)},
        ArrowRow{"up_1_wraps", kRadio1, Key::Up, kNone, CheckRadio(kRadio8)},
        ArrowRow{"left_1_wraps", kRadio1, Key::Left, kNone, CheckRadio(kRadio8)},
        ArrowRow{"down_8_wraps", kRadio8, Key::Down, kNone, CheckRadio(kRadio1)},
        ArrowRow{"right_8_wraps", kRadio8, Key::Right, kNone, CheckRadio(kRadio1)},
        ArrowRow{"down_1", kRadio1, Key::Down, kNone, CheckRadio(kRadio2)},
        ArrowRow{"up_8", kRadio8, Key::Up, kNone, CheckRadio(kRadio7)},
        ArrowRow{"shift_down", kRadio5, Key::Down, kShift, CheckRadio(kRadio6)},
        ArrowRow{"ctrl_up", kRadio5, Key::Up, kCtrl, CheckRadio(kRadio4)},
        ArrowRow{"alt_down_on_radio_does_nothing", kRadio5, Key::Down, kAlt, kNothing},
        ArrowRow{"alt_left_on_first_input_does_nothing", kFirstInput, Key::Left, kAlt, kNothing},
        ArrowRow{"down_on_first_input", kFirstInput, Key::Down, kNone, kPass},
        ArrowRow{"up_on_first_input", kFirstInput, Key::Up, kNone, kPass},
        ArrowRow{"left_on_second_input", kSecondInput, Key::Left, kNone, kPass},
        ArrowRow{"right_on_second_input", kSecondInput, Key::Right, kNone, kPass},
        ArrowRow{"down_on_result", kFirstResult, Key::Down, kNone, kPass},
        ArrowRow{"right_on_first_button", kFirstButton, Key::Right, kNone, kNothing},
        ArrowRow{"up_on_second_button", kSecondButton, Key::Up, kNone, kNothing},
        ArrowRow{"left_on_plain_button", kPlainButton, Key::Left, kNone, kNothing},
        ArrowRow{"down_on_wrapping_button", kWrappingButton, Key::Down, kNone, kNothing},
        ArrowRow{"alt_up_on_first_button", kFirstButton, Key::Up, kAlt, kNothing},
        ArrowRow{"shift_left_on_second_button", kSecondButton, Key::Left, kShift, kNothing},
        ArrowRow{"down_without_focus", 0, Key::Down, kNone, kPass}),
    fokuro::testing::RowName{});

// Radio groups that the form does not have: radios before the first group start, two
// groups side by side, and a non-radio inside a group.
constexpr std::array kGroupedControls{
    ControlTemplate{11, ControlKind::AutoRadioButton, "", 0, 0, 1, 1, kNoStyle},
    ControlTemplate{12, ControlKind::AutoRadioButton, "", 0, 0, 1, 1, kNoStyle},
    ControlTemplate{21, ControlKind::AutoRadioButton, "", 0, 0, 1, 1, kGroupStart},
    ControlTemplate{22, ControlKind::Edit, "", 0, 0, 1, 1, kTabStop},
    ControlTemplate{23, ControlKind::AutoRadioButton, "", 0, 0, 1, 1, kNoStyle},
    ControlTemplate{31, ControlKind::AutoRadioButton, "", 0, 0, 1, 1, kGroupStart},
    ControlTemplate{32, ControlKind::AutoRadioButton, "", 0, 0, 1, 1, kNoStyle},
    ControlTemplate{41, ControlKind::AutoRadioButton, "", 0, 0, 1, 1, kGroupStart},
    ControlTemplate{IDC_STATIC, ControlKind::Label, "", 0, 0, 1, 1, kGroupStart},
};
// Groups here: 11 and 12 before any start, 21 to 23 with an edit inside, 31 and 32, and 41 alone
// before the label's group start.
const DialogTemplate kGrouped{1, "grouped", {"gothic", 11}, 100, 100, {}, kGroupedControls};

struct GroupRow : fokuro::testing::NamedRow {
  int focus;
  Key key;
  int expected;
};

class RadioGroupTest : public ::testing::TestWithParam<GroupRow> {};

// A group runs from a group-start control up to the next one, and radios before any start form a
// group of their own. Arrows skip controls that are not radios, and a radio alone in its group
// checks itself.
TEST_P(RadioGroupTest, StaysInTheGroup) {
  const GroupRow& row = GetParam();
  EXPECT_EQ(DecideDialogKey(kGrouped, row.focus, row.key, kNone), CheckRadio(row.expected));
}

// For example, Down from 32 finds the group start at 41 next, so it wraps back to 31.
INSTANTIATE_TEST_SUITE_P(
    Rows, RadioGroupTest,
    ::testing::Values(GroupRow{"before_first_start_wraps_forward", 12, Key::Down, 11},
                      GroupRow{"before_first_start_wraps_back", 11, Key::Up, 12},
                      GroupRow{"skips_the_edit_forward", 21, Key::Down, 23},
                      GroupRow{"skips_the_edit_back", 23, Key::Up, 21},
                      GroupRow{"group_end_wraps_to_its_start", 23, Key::Right, 21},
                      GroupRow{"group_start_wraps_to_its_end", 31, Key::Left, 32},
                      GroupRow{"second_group_forward", 31, Key::Down, 32},
                      GroupRow{"second_group_wraps", 32, Key::Down, 31},
                      GroupRow{"lone_radio_stays", 41, Key::Down, 41}),
    fokuro::testing::RowName{});

// --- Enter, Escape, F1, F4, Space ---

struct EnterRow : fokuro::testing::NamedRow {
  int focus;
  KeyDecision expected;
};

// The command expected when Enter is not on a button; Click names the pressed button itself.
constexpr KeyDecision kOk{Kind::Command, 1, false};
constexpr KeyDecision Click(int id) {
  return {Kind::Click, id, false};
}

class EnterTest : public ::testing::TestWithParam<EnterRow> {};

// Enter on any push button, with or without a tab stop and multi-line too, clicks that button.
// Elsewhere, including on the notifying picture and with no focus, it gives kOk.
TEST_P(EnterTest, Decides) {
  EXPECT_EQ(Press(GetParam().focus, Key::Enter), GetParam().expected);
}

TEST_P(EnterTest, ShiftOrCtrlChangeNothing) {
  EXPECT_EQ(Press(GetParam().focus, Key::Enter, kShift), GetParam().expected);
  EXPECT_EQ(Press(GetParam().focus, Key::Enter, kCtrl), GetParam().expected);
}

TEST_P(EnterTest, AltEnterDoesNothing) {
  EXPECT_EQ(Press(GetParam().focus, Key::Enter, kAlt).kind, Kind::Nothing);
}

INSTANTIATE_TEST_SUITE_P(
    Form, EnterTest,
    ::testing::Values(EnterRow{"first_input", kFirstInput, kOk},
                      EnterRow{"second_input", kSecondInput, kOk},
                      EnterRow{"first_result", kFirstResult, kOk},
                      EnterRow{"second_result", kSecondResult, kOk},
                      EnterRow{"radio_1", kRadio1, kOk}, EnterRow{"radio_7", kRadio7, kOk},
                      EnterRow{"no_focus", 0, kOk},
                      // a picture that reports clicks is no button
                      EnterRow{"picture", kPicture, kOk},
                      EnterRow{"first_button", kFirstButton, Click(kFirstButton)},
                      EnterRow{"plain_button", kPlainButton, Click(kPlainButton)},
                      EnterRow{"second_button", kSecondButton, Click(kSecondButton)},
                      EnterRow{"wrapping_button", kWrappingButton, Click(kWrappingButton)}),
    fokuro::testing::RowName{});

// Escape gives command 2 from every focusable control and with no focus.
TEST(KeysFromEveryFocusTest, EscapeCancels) {
  constexpr KeyDecision cancel{Kind::Command, 2, false};
  for (const int focus : kFocusable) {
    EXPECT_EQ(Press(focus, Key::Escape), cancel) << focus;
  }
  EXPECT_EQ(Press(0, Key::Escape), cancel);
}

TEST(KeysFromEveryFocusTest, F1AsksForHelp) {
  for (const int focus : kFocusable) {
    EXPECT_EQ(Press(focus, Key::F1).kind, Kind::Help) << focus;
  }
  EXPECT_EQ(Press(0, Key::F1).kind, Kind::Help);
}

// F1 works only bare: any one modifier, or all three together, makes it do nothing.
TEST(KeysFromEveryFocusTest, F1WithAModifierDoesNothing) {
  for (const KeyModifiers modifiers :
       {kShift, kCtrl, kAlt, KeyModifiers{.shift = true, .control = true, .alt = true}}) {
    for (const int focus : kFocusable) {
      EXPECT_EQ(Press(focus, Key::F1, modifiers).kind, Kind::Nothing)
          << focus << " shift " << modifiers.shift << " ctrl " << modifiers.control << " alt "
          << modifiers.alt;
    }
  }
}

// Alt+F4 closes from any focus; F4 without Alt, even with Shift or Ctrl, goes to the control,
// buttons included.
TEST(KeysFromEveryFocusTest, AltF4ClosesTheWindow) {
  for (const int focus : kFocusable) {
    EXPECT_EQ(Press(focus, Key::F4, kAlt).kind, Kind::SystemClose) << focus;
  }
  EXPECT_EQ(Press(0, Key::F4, kAlt).kind, Kind::SystemClose);
}

TEST(KeysFromEveryFocusTest, F4WithoutAltIsTheControls) {
  for (const KeyModifiers modifiers : {kNone, kShift, kCtrl}) {
    EXPECT_EQ(Press(kFirstInput, Key::F4, modifiers), kPass);
    EXPECT_EQ(Press(kFirstButton, Key::F4, modifiers), kPass);
  }
}

// Space and keys outside the named set are passed on from every focusable control, buttons
// included.
TEST(KeysFromEveryFocusTest, SpaceAndOtherKeysAreTheControls) {
  for (const int focus : kFocusable) {
    EXPECT_EQ(Press(focus, Key::Space), kPass) << focus;
    EXPECT_EQ(Press(focus, Key::Other), kPass) << focus;
  }
}

// --- Controls that must never take the focus, whatever their styles ---

constexpr std::array kStaticsWithTabStops{
    ControlTemplate{IDC_STATIC, ControlKind::Label, "", 0, 0, 1, 1, kTabStop | kGroupStart},
    ControlTemplate{IDC_STATIC, ControlKind::GroupBox, "", 0, 0, 1, 1, kTabStop},
    ControlTemplate{5, ControlKind::IconPicture, "", 0, 0, 1, 1, kTabStop | kNotify},
    ControlTemplate{6, ControlKind::PushButton, "", 0, 0, 1, 1, kTabStop},
    ControlTemplate{7, ControlKind::Label, "", 0, 0, 1, 1, kTabStop},
    ControlTemplate{8, ControlKind::Edit, "", 0, 0, 1, 1, kTabStop},
};
const DialogTemplate kStatics{1, "statics", {"gothic", 11}, 100, 100, {}, kStaticsWithTabStops};

// Labels, group boxes and pictures never take the focus, even when marked as tab stops and even
// with a number of their own like label 7, so push button 6 and edit 8 are the only stops.
TEST(NoFocusOnStaticsTest, FirstTabStopPassesThemOver) {
  EXPECT_EQ(FirstTabStop(kStatics), 6);
}

TEST(NoFocusOnStaticsTest, TabPassesThemOver) {
  // With two stops, Tab and Shift+Tab both swap between them, and Shift+Tab from no focus takes
  // the last one.
  EXPECT_EQ(DecideDialogKey(kStatics, 6, Key::Tab, kNone), IntoEdit(8));
  EXPECT_EQ(DecideDialogKey(kStatics, 8, Key::Tab, kNone), OntoButton(6));
  EXPECT_EQ(DecideDialogKey(kStatics, 6, Key::Tab, kShift), IntoEdit(8));
  EXPECT_EQ(DecideDialogKey(kStatics, 0, Key::Tab, kShift), IntoEdit(8));
}

constexpr std::array kNoTabStopControls{
    ControlTemplate{1, ControlKind::AutoRadioButton, "", 0, 0, 1, 1, kGroupStart},
    ControlTemplate{IDC_STATIC, ControlKind::Label, "", 0, 0, 1, 1, kNoStyle},
};
// The radio starts a group, but no control is a tab stop.
const DialogTemplate kNoTabStops{1, "none", {"gothic", 11}, 100, 100, {}, kNoTabStopControls};

// Tab stops at both ends of the order, which the form does not have.
constexpr std::array kTabStopsAtTheEnds{
    ControlTemplate{1, ControlKind::Edit, "", 0, 0, 1, 1, kTabStop},
    ControlTemplate{2, ControlKind::PushButton, "", 0, 0, 1, 1, kTabStop},
    ControlTemplate{IDC_STATIC, ControlKind::Label, "", 0, 0, 1, 1, kNoStyle},
    ControlTemplate{3, ControlKind::PushButton, "", 0, 0, 1, 1, kTabStop},
};
const DialogTemplate kEnds{1, "ends", {"gothic", 11}, 100, 100, {}, kTabStopsAtTheEnds};

// Without focus, Tab searches forward from before the first control and Shift+Tab backward from
// after the last, so the stops at the very ends are the ones taken.
TEST(TabStopsAtTheEndsTest, WithoutFocusTabTakesTheFirstAndShiftTabTheLast) {
  EXPECT_EQ(DecideDialogKey(kEnds, 0, Key::Tab, kNone), IntoEdit(1));
  EXPECT_EQ(DecideDialogKey(kEnds, 0, Key::Tab, kShift), OntoButton(3));
}

// Labels share the number IDC_STATIC, so it names no control and means no focus.
TEST(TabStopsAtTheEndsTest, TheStaticNumberIsNoFocus) {
  EXPECT_EQ(DecideDialogKey(kEnds, IDC_STATIC, Key::Tab, kNone), IntoEdit(1));
  EXPECT_EQ(DecideDialogKey(kEnds, IDC_STATIC, Key::Tab, kShift), OntoButton(3));
}

// From the last stop Tab wraps to the first, and from the first Shift+Tab wraps to the last.
TEST(TabStopsAtTheEndsTest, WrapsAtBothEnds) {
  EXPECT_EQ(DecideDialogKey(kEnds, 3, Key::Tab, kNone), IntoEdit(1));
  EXPECT_EQ(DecideDialogKey(kEnds, 1, Key::Tab, kShift), OntoButton(3));
}

// With no tab stop, FirstTabStop answers 0 and Tab does nothing, whether the radio has the focus
// or nothing does.
TEST(NoTabStopsTest, TabDoesNothingAndThereIsNoFirst) {
  EXPECT_EQ(FirstTabStop(kNoTabStops), 0);
  EXPECT_EQ(DecideDialogKey(kNoTabStops, 1, Key::Tab, kNone).kind, Kind::Nothing);
  EXPECT_EQ(DecideDialogKey(kNoTabStops, 0, Key::Tab, kShift).kind, Kind::Nothing);
}

}  // namespace
}  // namespace framework
