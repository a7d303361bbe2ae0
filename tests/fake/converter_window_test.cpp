// The converter window's reactions and the application's help road, without a window system.
#include <string>
#include <vector>

#include "fake_fixture.h"
#include "framework/framework_strings.h"
#include "named_rows.h"
#include "ui/converter_dlg.h"
#include "ui/resource.h"
#include "ui/web_pages.h"

namespace fokuro::testing {
namespace {

using namespace framework;
using fake::FakeBackend;

// Fixture that runs the real converter dialog inside the fake backend's modal loop.
class ConverterWindow : public FakeWindowTest {
 protected:
  // Runs the main window as InitInstance does, with `steps` inside its modal loop.
  LRESULT Run(const std::function<void(CConverterDlg&)>& steps) {
    CConverterDlg dialog;
    app.m_pMainWnd = &dialog;
    // The steps are posted before DoModal so they run once the window exists. A steps lambda that
    // skips EndDialog lets the loop run dry, which ends it as a quit request would.
    backend.Post([&] { steps(dialog); });
    return dialog.DoModal();
  }
  // A control number the window lacks reads as an empty string.
  std::string Text(const CConverterDlg& dialog, int control) const {
    return backend.ControlText(dialog.m_hWnd, control);
  }
};

TEST_F(ConverterWindow, OpensWithItsIconClass16CheckedAndTheFocusInTheWideInput) {
  Run([&](CConverterDlg& dialog) {
    const fake::FakeWindow& window = FakeBackend::WindowOf(dialog.m_hWnd);
    EXPECT_NE(window.bigIcon, nullptr);
    EXPECT_EQ(window.bigIcon, window.smallIcon);
    EXPECT_EQ(window.bigIcon, app.LoadIcon(IDI_APP_ICON));
    // This loop treats IDC_CROP_1_0 to IDC_CROP_1_7 as one numeric range, so it relies on those
    // ids being consecutive.
    for (int radio = IDC_CROP_1_0; radio <= IDC_CROP_1_7; ++radio) {
      EXPECT_EQ(dialog.IsDlgButtonChecked(radio), radio == IDC_CROP_1_6 ? 1U : 0U) << radio;
    }
    EXPECT_EQ(window.focus, IDC_WIDE_MM);
    dialog.EndDialog(IDOK);
  });
}

// The checked field holds the radio to click. A value of 0 instead unchecks the default
// IDC_CROP_1_6, so no radio is checked.
struct ConvertRow : fokuro::testing::NamedRow {
  int checked;  // 0: none checked
  const char* wide;
  const char* tele;
  const char* wideResult;
  const char* teleResult;
};

class ConverterWindowConvert : public ConverterWindow,
                               public ::testing::WithParamInterface<ConvertRow> {};

TEST_P(ConverterWindowConvert, WritesBothResultsAndLeavesInputsClassAndFocus) {
  const ConvertRow& row = GetParam();
  Run([&](CConverterDlg& dialog) {
    // Unchecking goes straight to the button and fires no click handler.
    if (row.checked == 0) {
      dialog.CheckDlgButton(IDC_CROP_1_6, BST_UNCHECKED);
    } else {
      backend.Click(dialog.m_hWnd, row.checked);
    }
    backend.SetControlText(dialog.m_hWnd, IDC_WIDE_MM, row.wide);
    backend.SetControlText(dialog.m_hWnd, IDC_TELE_MM, row.tele);
    backend.Click(dialog.m_hWnd, IDC_CONVERT);
    EXPECT_EQ(Text(dialog, IDC_WIDE_RESULT), row.wideResult);
    EXPECT_EQ(Text(dialog, IDC_TELE_RESULT), row.teleResult);
    EXPECT_EQ(Text(dialog, IDC_WIDE_MM), row.wide);
    EXPECT_EQ(Text(dialog, IDC_TELE_MM), row.tele);
    EXPECT_EQ(FakeBackend::WindowOf(dialog.m_hWnd).focus, IDC_CONVERT);
    dialog.EndDialog(IDOK);
  });
}

// At 1.6, 28 becomes 44.8. At 1.5, 18 becomes 27. and 55 becomes 82.5. With nothing checked the
// factor is 1.0, text without a number converts as 0, and an empty input gives an empty result.
// Whole results keep their trailing dot.
INSTANTIATE_TEST_SUITE_P(
    Rows, ConverterWindowConvert,
    ::testing::Values(ConvertRow{"prime_at_1_6", IDC_CROP_1_6, "28", "", "44.8", ""},
                      ConvertRow{"zoom_at_1_5", IDC_CROP_1_5, "18", "55", "27.", "82.5"},
                      ConvertRow{"none_checked_is_1_0", 0, "50", "100", "50.", "100."},
                      ConvertRow{"text_without_a_number", IDC_CROP_1_3, "abc", "", "0.", ""}),
    RowName());

// Converting at the default 1.6 turns 28 into 44.8 and 70 into 112. The results stay after the
// class change and after Clear.
TEST_F(ConverterWindow, ClearEmptiesTheInputsOnlyAndResultsWaitForTheNextConvert) {
  Run([&](CConverterDlg& dialog) {
    backend.SetControlText(dialog.m_hWnd, IDC_WIDE_MM, "28");
    backend.SetControlText(dialog.m_hWnd, IDC_TELE_MM, "70");
    backend.Click(dialog.m_hWnd, IDC_CONVERT);
    backend.Click(dialog.m_hWnd, IDC_CROP_1_0);  // another class: results unchanged
    EXPECT_EQ(Text(dialog, IDC_WIDE_RESULT), "44.8");
    backend.Click(dialog.m_hWnd, IDC_CLEAR);
    EXPECT_EQ(Text(dialog, IDC_WIDE_MM), "");
    EXPECT_EQ(Text(dialog, IDC_TELE_MM), "");
    EXPECT_EQ(Text(dialog, IDC_WIDE_RESULT), "44.8");
    EXPECT_EQ(Text(dialog, IDC_TELE_RESULT), "112.");
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_CROP_1_0), BST_CHECKED);
    dialog.EndDialog(IDOK);
  });
}

// The lambda omits EndDialog because the Exit button itself ends the loop, and Run returns its
// code. Each web button click opens its address again, so two clicks give two entries.
TEST_F(ConverterWindow, ExitEndsWithOneAndWebButtonsAskOncePerClick) {
  const LRESULT end = Run([&](CConverterDlg& dialog) {
    backend.Click(dialog.m_hWnd, IDC_AUTHOR_WEB);
    backend.Click(dialog.m_hWnd, IDC_AUTHOR_WEB);
    backend.Click(dialog.m_hWnd, IDC_AUTHOR_ICON);
    backend.Click(dialog.m_hWnd, IDC_EXIT);
  });
  EXPECT_EQ(end, IDOK);
  EXPECT_EQ(backend.openedAddresses, (std::vector<std::string>{std::string(kAuthorPageAddress),
                                                               std::string(kAuthorPageAddress),
                                                               std::string(kSecondPageAddress)}));
}

// Painting while restored draws nothing. Minimized, the icon lands at ((434 - 31) / 2, (436 - 31)
// / 2), which is (201, 202) with integer division.
TEST_F(ConverterWindow, DrawsItsIconCentredOnlyWhileMinimized) {
  Run([&](CConverterDlg& dialog) {
    backend.Paint(dialog.m_hWnd);
    EXPECT_TRUE(backend.drawnIcons.empty());
    backend.Minimize(dialog.m_hWnd, true);
    backend.Paint(dialog.m_hWnd);
    EXPECT_EQ(dialog.SendMessage(WM_QUERYDRAGICON),
              reinterpret_cast<LRESULT>(app.LoadIcon(IDI_APP_ICON)));
    dialog.EndDialog(IDOK);
  });
  ASSERT_EQ(backend.drawnIcons.size(), 1U);
  const Size client = FakeBackend::kClientSize;
  EXPECT_EQ(backend.drawnIcons[0].at, (Point{(client.cx - 31) / 2, (client.cy - 31) / 2}));
  EXPECT_EQ(backend.drawnIcons[0].icon, app.LoadIcon(IDI_APP_ICON));
}

// Four plain F1 presses give four requests with identical arguments. The Shift and Alt presses add
// none. The help file name comes from the fake's program path.
TEST_F(ConverterWindow, F1AsksTheHelpEngineForTheWindowsTopicWhereverTheFocusIs) {
  Run([&](CConverterDlg& dialog) {
    for (const int focus : {IDC_WIDE_MM, IDC_TELE_MM, IDC_CROP_1_2, IDC_CONVERT}) {
      backend.SetFocus(dialog.m_hWnd, focus);
      backend.PressKey(dialog.m_hWnd, Key::F1);
    }
    backend.PressKey(dialog.m_hWnd, Key::F1, {.shift = true});
    backend.PressKey(dialog.m_hWnd, Key::F1, {.alt = true});
    ASSERT_EQ(backend.helpCalls.size(), 4U);
    for (const fake::HelpCall& call : backend.helpCalls) {
      EXPECT_EQ(call.owner, dialog.m_hWnd);
      EXPECT_EQ(call.helpFile, "/opt/fokuro/bin/fokuro.HLP");
      EXPECT_EQ(call.command, HELP_CONTEXT);
      EXPECT_EQ(call.data, 131174U);
    }
    dialog.EndDialog(IDOK);
  });
  // Each request shows the wait cursor and puts the old one back, ending any mode first.
  EXPECT_EQ(backend.cursorLog.size(), 8U);
  EXPECT_EQ(backend.cursorLog.front(), "wait");
  EXPECT_EQ(backend.cursorLog.back(), "restore");
  EXPECT_EQ(backend.cancelModes, 4);
}

// The failing engine gives one message box. An F1 pressed while that box is open adds no help
// call.
TEST_F(ConverterWindow, AHelpEngineThatCannotStartIsReportedOnceAndF1WaitsForTheBox) {
  backend.helpEngineStarts = false;
  int requestsWhileOpen = 0;
  Run([&](CConverterDlg& dialog) {
    backend.whileMessageBoxOpen = [&](const fake::MessageBoxCall&) {
      const std::size_t before = backend.helpCalls.size();
      backend.PressKey(dialog.m_hWnd, Key::F1);
      requestsWhileOpen += static_cast<int>(backend.helpCalls.size() - before);
    };
    backend.PressKey(dialog.m_hWnd, Key::F1);
    dialog.EndDialog(IDOK);
  });
  EXPECT_EQ(requestsWhileOpen, 0);
  ASSERT_EQ(backend.messageBoxes.size(), 1U);
  EXPECT_EQ(backend.messageBoxes[0].text, kFailedToLaunchHelp);
  EXPECT_EQ(backend.messageBoxes[0].caption, "fokuro");
  EXPECT_EQ(backend.messageBoxes[0].style, 0x30U);
  EXPECT_NE(backend.messageBoxes[0].owner, nullptr);
}

// Escape is posted first so it ends the dialog's loop from inside InitInstance. The test then
// checks that exactly one window was made and destroyed and that the main window pointer was
// cleared.
TEST_F(ConverterWindow, InitInstanceRunsTheWindowOnceAndDeclinesTheApplicationsLoop) {
  backend.Post([&] {
    auto* dialog = dynamic_cast<CConverterDlg*>(app.m_pMainWnd);
    ASSERT_NE(dialog, nullptr);
    backend.PressKey(dialog->m_hWnd, Key::Escape);
  });
  EXPECT_EQ(app.InitInstance(), FALSE);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_EQ(backend.windowsMade, 1);
  EXPECT_EQ(backend.windowsDestroyed, 1);
}

}  // namespace
}  // namespace fokuro::testing
