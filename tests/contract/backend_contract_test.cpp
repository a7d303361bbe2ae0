// The behaviour every backend must show, whatever its toolkit. Each backend's runner links
// this suite with its own harness (backend_harness.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend_harness.h"
#include "contract_template.h"
#include "named_rows.h"
#include "recording_dialog.h"

namespace fokuro::contract {
namespace {

using namespace framework;
using testing::RecordingDialog;
using Command = RecordingDialog::Command;

// Only these four buttons are routed as clicks; RecordingDialog appends their numbers to clicks,
// while radio clicks are not recorded.
constexpr MessageEntry kButtonClicks[] = {
    RecordingDialog::ClickEntry<kAct>(),
    RecordingDialog::ClickEntry<kOther>(),
    RecordingDialog::ClickEntry<kPlain>(),
    RecordingDialog::ClickEntry<kPicture>(),
};

// The contract's dialog, counting F1's help requests.
class ContractDialog : public RecordingDialog {
 public:
  // With counted help requests, each F1 the dialog receives increments helpRequests.
  ContractDialog() : RecordingDialog(kContractDialogId, kButtonClicks, HelpRequests::Counted) {}
};

Backend& B() {
  return Harness().Backend();
}

const DialogTemplate& Template() {
  return ContractDialogTemplate();
}

// Reads each number from kRadioFirst to kRadioLast in order, and any state but Cleared counts as
// checked. An empty result means no radio is checked, and a one-element result means exactly that
// radio is.
std::vector<int> CheckedRadios(HWND window) {
  std::vector<int> checked;
  for (int radio = kRadioFirst; radio <= kRadioLast; ++radio) {
    if (B().ButtonCheck(window, radio) != Check::Cleared) {
      checked.push_back(radio);
    }
  }
  return checked;
}

TEST(BackendContract, MakesEveryNumberedControlHiddenWithNothingCheckedOrTyped) {
  ContractDialog dialog;
  bool ran = false;
  // The checks run during WM_INITDIALOG, when the window must already be attached but not yet
  // shown, and no radio is checked yet because the template checks none.
  dialog.onInit = [&ran](RecordingDialog& self) {
    ran = true;
    ASSERT_NE(self.m_hWnd, nullptr) << "the window is attached before WM_INITDIALOG";
    EXPECT_FALSE(Harness().IsVisible(self.m_hWnd));
    EXPECT_TRUE(CheckedRadios(self.m_hWnd).empty());
    for (const ControlTemplate& control : Template().controls) {
      // Several unnumbered controls share IDC_STATIC, so asking for a text by that number would be
      // ambiguous.
      if (control.id == IDC_STATIC) {
        continue;
      }
      const std::string expected =
          control.kind == ControlKind::Edit ? std::string() : std::string(control.text);
      // An icon picture's text is not part of the contract, so it is not read; edits are expected
      // to be empty and every other control to show its template text.
      if (control.kind != ControlKind::IconPicture) {
        EXPECT_EQ(B().ControlText(self.m_hWnd, control.id), expected) << control.id;
      }
    }
    // Ending from inside the init step still makes RunModal return that code, here 7.
    self.EndDialog(7);
  };
  EXPECT_EQ(Harness().RunModal(dialog), 7);
  EXPECT_TRUE(ran);
  EXPECT_EQ(dialog.m_hWnd, nullptr) << "DoModal destroys the window";
}

TEST(BackendContract, GivesTheFirstFocusToTheFirstTabStopUnlessInitPlacedIt) {
  // Without an init step the focus goes to kInput, the first control with kTabStop; radios and
  // labels have none. When the init step moves the focus and clears platformPlacesFocus, the
  // backend must leave the focus at kSecondInput.
  for (const bool placeItself : {false, true}) {
    ContractDialog dialog;
    if (placeItself) {
      dialog.onInit = [](RecordingDialog& self) { self.GotoDlgCtrl(kSecondInput); };
      dialog.platformPlacesFocus = false;
    }
    int focused = 0;
    Harness().Post([&] {
      focused = B().FocusedControl(dialog.m_hWnd);
      dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(Harness().RunModal(dialog), IDOK);
    EXPECT_EQ(focused, placeItself ? kSecondInput : kInput) << placeItself;
  }
}

struct TextRow : fokuro::testing::NamedRow {
  std::string text;
};

class BackendContractTexts : public ::testing::TestWithParam<TextRow> {};

// UTF-8 in, the same UTF-8 out, whatever the control; the program's own texts are never cut.
TEST_P(BackendContractTexts, RoundTripExactly) {
  const std::string& text = GetParam().text;
  ContractDialog dialog;
  Harness().Post([&] {
    // The texts go through an editable field, a read-only one and a button's caption. The
    // 40000-character row checks that setting a text is not limited the way typing can be.
    for (const int control : {kInput, kResult, kAct}) {
      B().SetControlText(dialog.m_hWnd, control, text);
      EXPECT_EQ(B().ControlText(dialog.m_hWnd, control), text) << control;
    }
    dialog.EndDialog(IDOK);
  });
  EXPECT_EQ(Harness().RunModal(dialog), IDOK);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BackendContractTexts,
    ::testing::Values(TextRow{"empty", ""}, TextRow{"digits", "44.8"},
                      TextRow{"full_width_and_brackets", "広角側（単焦点）ｍｍ"},
                      TextRow{"half_width_katakana", "ｱﾌﾟﾘｹｰｼｮﾝ"},
                      TextRow{"longer_than_any_typing_limit", std::string(40000, '7')}),
    fokuro::testing::RowName());

TEST(BackendContract, CheckStatesFollowTheProgramAndClearingIsAllowed) {
  ContractDialog dialog;
  Harness().Post([&] {
    dialog.CheckRadioButton(kRadioFirst, kRadioLast, kRadioThird);
    EXPECT_EQ(CheckedRadios(dialog.m_hWnd), std::vector<int>{kRadioThird});
    // Checking another radio clears the previous one, and unchecking the only checked radio leaves
    // the group with none, which the backend must allow.
    dialog.CheckRadioButton(kRadioFirst, kRadioLast, kRadioFirst);
    EXPECT_EQ(CheckedRadios(dialog.m_hWnd), std::vector<int>{kRadioFirst});
    dialog.CheckDlgButton(kRadioFirst, BST_UNCHECKED);
    EXPECT_TRUE(CheckedRadios(dialog.m_hWnd).empty());
    dialog.EndDialog(IDOK);
  });
  EXPECT_EQ(Harness().RunModal(dialog), IDOK);
}

TEST(BackendContract, EndDialogGivesItsCodeAndHidesTheWindow) {
  // Zero, a negative value and a large code must come back unchanged. The window must also be
  // hidden as soon as EndDialog returns, before the loop exits.
  for (const int code : {1, 2, 0, -5, 12345}) {
    ContractDialog dialog;
    bool hidden = false;
    Harness().Post([&] {
      EXPECT_TRUE(Harness().IsVisible(dialog.m_hWnd));
      dialog.EndDialog(code);
      hidden = !Harness().IsVisible(dialog.m_hWnd);
    });
    EXPECT_EQ(Harness().RunModal(dialog), code);
    EXPECT_TRUE(hidden) << code;
  }
}

TEST(BackendContract, ClicksReachTheWindowAsClicksByNumber) {
  ContractDialog dialog;
  Harness().Post([&] {
    // kPlain has no tab stop and kPicture is a notifying picture, yet both must give click
    // commands just like the tab-stop buttons.
    for (const int control : {kAct, kOther, kPlain, kPicture}) {
      Harness().Click(dialog.m_hWnd, control);
    }
    dialog.EndDialog(IDOK);
  });
  EXPECT_EQ(Harness().RunModal(dialog), IDOK);
  EXPECT_EQ(dialog.clicks, (std::vector<int>{kAct, kOther, kPlain, kPicture}));
  for (const Command& command : dialog.commands) {
    EXPECT_EQ(command.code, BN_CLICKED);
    EXPECT_TRUE(command.fromControl) << command.id;
  }
}

// The second click of a double click on a notifying picture is no click: a window that acts
// on the picture's clicks acts once, whatever the platform.
TEST(BackendContract, ADoubleClickOnThePictureIsOneClickAndThenADoubleClickNotification) {
  ContractDialog dialog;
  Harness().Post([&] {
    // The expected result is one click for the double click, followed by STN_DBLCLK, with both
    // commands coming from the control.
    Harness().DoubleClick(dialog.m_hWnd, kPicture);
    dialog.EndDialog(IDOK);
  });
  EXPECT_EQ(Harness().RunModal(dialog), IDOK);
  EXPECT_EQ(dialog.clicks, std::vector<int>{kPicture});
  EXPECT_EQ(dialog.commands,
            (std::vector<Command>{{kPicture, BN_CLICKED, true}, {kPicture, STN_DBLCLK, true}}));
}

TEST(BackendContract, AClickOnARadioButtonChecksOnlyIt) {
  ContractDialog dialog;
  dialog.onInit = [](RecordingDialog& self) {
    // The third radio is checked at init, so the click must both move the check and move the focus
    // to the clicked radio.
    self.CheckRadioButton(kRadioFirst, kRadioLast, kRadioThird);
  };
  Harness().Post([&] {
    Harness().Click(dialog.m_hWnd, kRadioSecond);
    EXPECT_EQ(CheckedRadios(dialog.m_hWnd), std::vector<int>{kRadioSecond});
    EXPECT_EQ(B().FocusedControl(dialog.m_hWnd), kRadioSecond);
    dialog.EndDialog(IDOK);
  });
  EXPECT_EQ(Harness().RunModal(dialog), IDOK);
}

TEST(BackendContract, TypingReachesAnInputFieldButNotAReadOnlyOne) {
  ContractDialog dialog;
  Harness().Post([&] {
    // Typing goes to the focused control, which is kInput as the first tab stop.
    Harness().Type(dialog.m_hWnd, "28");
    EXPECT_EQ(B().ControlText(dialog.m_hWnd, kInput), "28");
    B().SetControlText(dialog.m_hWnd, kResult, "44.8");
    B().SetFocus(dialog.m_hWnd, kResult);
    Harness().Type(dialog.m_hWnd, "9");
    // The read-only field keeps the text the program set, even while it has the focus.
    EXPECT_EQ(B().ControlText(dialog.m_hWnd, kResult), "44.8");
    dialog.EndDialog(IDOK);
  });
  EXPECT_EQ(Harness().RunModal(dialog), IDOK);
}

TEST(BackendContract, TabAndShiftTabCycleTheTabStopsAndTabSelectsAFieldsText) {
  ContractDialog dialog;
  std::vector<int> forward;
  std::vector<int> backward;
  Harness().Post([&] {
    B().SetControlText(dialog.m_hWnd, kSecondInput, "200");
    // From the first focus on kInput, Tab visits kSecondInput, kAct, kOther and wraps back to
    // kInput; kResult, kPlain, the radios and the picture are skipped. Shift+Tab walks the same
    // cycle in reverse.
    for (int i = 0; i < 4; ++i) {
      Harness().PressKey(dialog.m_hWnd, Key::Tab);
      forward.push_back(B().FocusedControl(dialog.m_hWnd));
      if (i == 0) {
        // Tab selected the "200" set above, so typing replaces it and the field ends as "70".
        Harness().Type(dialog.m_hWnd, "70");  // replaces the selected text
      }
    }
    for (int i = 0; i < 4; ++i) {
      Harness().PressKey(dialog.m_hWnd, Key::Tab, {.shift = true});
      backward.push_back(B().FocusedControl(dialog.m_hWnd));
    }
    EXPECT_EQ(B().ControlText(dialog.m_hWnd, kSecondInput), "70");
    dialog.EndDialog(IDOK);
  });
  EXPECT_EQ(Harness().RunModal(dialog), IDOK);
  EXPECT_EQ(forward, (std::vector<int>{kSecondInput, kAct, kOther, kInput}));
  EXPECT_EQ(backward, (std::vector<int>{kOther, kAct, kSecondInput, kInput}));
}

TEST(BackendContract, ArrowsMoveTheCheckWithinTheRadioGroupAndWrap) {
  ContractDialog dialog;
  Harness().Post([&] {
    Harness().Click(dialog.m_hWnd, kRadioFirst);
    // From the first radio, Up wraps to the last, Down wraps back to the first and Right moves to
    // the second. Each step moves the check together with the focus.
    Harness().PressKey(dialog.m_hWnd, Key::Up);
    EXPECT_EQ(B().FocusedControl(dialog.m_hWnd), kRadioLast);
    EXPECT_EQ(CheckedRadios(dialog.m_hWnd), std::vector<int>{kRadioLast});
    Harness().PressKey(dialog.m_hWnd, Key::Down);
    Harness().PressKey(dialog.m_hWnd, Key::Right);
    EXPECT_EQ(B().FocusedControl(dialog.m_hWnd), kRadioSecond);
    EXPECT_EQ(CheckedRadios(dialog.m_hWnd), std::vector<int>{kRadioSecond});
    dialog.EndDialog(IDOK);
  });
  EXPECT_EQ(Harness().RunModal(dialog), IDOK);
}

struct EndingRow : fokuro::testing::NamedRow {
  int focus;  // 0: leave the first focus
  Key key;
  int expectedEnd;
};

class BackendContractEndings : public ::testing::TestWithParam<EndingRow> {};

// Enter outside a push button is the OK command, Escape the cancel command; both reach the
// window as bare commands, not as clicks.
TEST_P(BackendContractEndings, EnterAndEscapeBecomeTheBareCommands) {
  const EndingRow& row = GetParam();
  ContractDialog dialog;
  Harness().Post([&] {
    if (row.focus != 0) {
      B().SetFocus(dialog.m_hWnd, row.focus);
    }
    Harness().PressKey(dialog.m_hWnd, row.key);
  });
  EXPECT_EQ(Harness().RunModal(dialog), row.expectedEnd);
  ASSERT_FALSE(dialog.commands.empty());
  EXPECT_EQ(dialog.commands.back(), (Command{static_cast<unsigned>(row.expectedEnd), 0, false}));
}

INSTANTIATE_TEST_SUITE_P(Keys, BackendContractEndings,
                         ::testing::Values(EndingRow{"enter_in_input", 0, Key::Enter, 1},
                                           EndingRow{"enter_in_result", kResult, Key::Enter, 1},
                                           EndingRow{"enter_on_radio", kRadioThird, Key::Enter, 1},
                                           EndingRow{"escape_in_input", 0, Key::Escape, 2},
                                           EndingRow{"escape_on_button", kAct, Key::Escape, 2}),
                         fokuro::testing::RowName());

TEST(BackendContract, EnterOnAPushButtonClicksItAndTheWindowStays) {
  ContractDialog dialog;
  bool stillOpen = false;
  Harness().Post([&] {
    // The click puts the focus on kAct, so the following Enter clicks it again instead of sending
    // OK; that is why two kAct clicks are expected.
    Harness().Click(dialog.m_hWnd, kAct);
    Harness().PressKey(dialog.m_hWnd, Key::Enter);
    stillOpen = Harness().IsVisible(dialog.m_hWnd);
    dialog.EndDialog(IDOK);
  });
  EXPECT_EQ(Harness().RunModal(dialog), IDOK);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(dialog.clicks, (std::vector<int>{kAct, kAct}));
}

TEST(BackendContract, TheCloseBoxEndsTheWindowThroughTheCancelCommand) {
  ContractDialog dialog;
  // The close box must arrive as the same bare cancel command that Escape sends.
  Harness().Post([&] { Harness().CloseBox(dialog.m_hWnd); });
  EXPECT_EQ(Harness().RunModal(dialog), IDCANCEL);
  ASSERT_FALSE(dialog.commands.empty());
  EXPECT_EQ(dialog.commands.back(), (Command{IDCANCEL, 0, false}));
}

TEST(BackendContract, F1AloneIsAHelpRequestAndWithAModifierNothing) {
  ContractDialog dialog;
  Harness().Post([&] {
    // Of the four presses, only the plain ones count: one with the first focus and one on kAct.
    // Shift or Control with F1 counts as nothing, and F1 on a button is never a click.
    Harness().PressKey(dialog.m_hWnd, Key::F1);
    Harness().PressKey(dialog.m_hWnd, Key::F1, {.shift = true});
    Harness().PressKey(dialog.m_hWnd, Key::F1, {.control = true});
    B().SetFocus(dialog.m_hWnd, kAct);
    Harness().PressKey(dialog.m_hWnd, Key::F1);
    dialog.EndDialog(IDOK);
  });
  EXPECT_EQ(Harness().RunModal(dialog), IDOK);
  EXPECT_EQ(dialog.helpRequests, 2);
  EXPECT_TRUE(dialog.clicks.empty());
}

}  // namespace
}  // namespace fokuro::contract
