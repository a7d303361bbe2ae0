// The framework alone: message tables, command routing, the modal run and its end codes.
#include <new>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "fake_backend.h"
#include "framework/dialog.h"
#include "framework/framework_strings.h"
#include "framework/resources.h"
#include "framework/win_app.h"
#include "probe_template.h"

namespace fokuro::testing {
namespace {

using namespace framework;

// A dialog on the probe template whose reactions each test chooses.
class ProbeDialog : public CDialog {
 public:
  // The default is the probe template; any other number, such as 999 in the first test, is one
  // that ProbeResources does not hold.
  explicit ProbeDialog(unsigned templateId = kProbeDialogId) : CDialog(templateId) {}
  const MessageMap* GetMessageMap() const override { return &kMessageMap; }

  // Names of the handlers that ran, in order; tests compare the whole list, so an extra or
  // repeated call shows.
  std::vector<std::string> seen;
  // Optional hook run inside the click handler, which lets a test throw from within message
  // handling.
  std::function<void()> onConvert;

  static const MessageMap kMessageMap;

 private:
  void OnConvert() {
    seen.push_back("convert");
    if (onConvert) {
      onConvert();
    }
  }
  void OnPaint() { seen.push_back("paint (derived)"); }

  static const MessageEntry kEntries[];
};

const MessageEntry ProbeDialog::kEntries[] = {
    framework::OnClicked<&ProbeDialog::OnConvert>(kProbeButton),
    framework::OnMessage<&ProbeDialog::OnPaint>(WM_PAINT),
};
// Chains to CDialog's table; the paint test expects the entry here to answer and nothing else to
// be recorded.
const MessageMap ProbeDialog::kMessageMap{&CDialog::kMessageMap, kEntries};

// An application that records the commands that reach it.
class ProbeApp : public CWinApp {
 public:
  const MessageMap* GetMessageMap() const override { return &kMessageMap; }
  std::vector<unsigned> commands;
  static const MessageMap kMessageMap;

 private:
  // Records the same number its table entry is registered for, so the routing test can see whether
  // that command arrived.
  void OnAppCommand() { commands.push_back(0x8123); }
  static const MessageEntry kEntries[];
};

const MessageEntry ProbeApp::kEntries[] = {
    framework::OnCommand<&ProbeApp::OnAppCommand>(0x8123),
};
const MessageMap ProbeApp::kMessageMap{&CWinApp::kMessageMap, kEntries};

// A fresh fake backend, the probe template as the only resource and a plain application
// object, as the framework's main function would set them up.
class ModalRun : public ::testing::Test {
 protected:
  // The backend is set before the resources and before the module names are read from it; the
  // destructor detaches it before the member itself is destroyed.
  ModalRun() {
    SetBackend(&backend);
    SetResources(ProbeResources());
    app.SetProgramNames(backend.ModuleNames());
  }
  ~ModalRun() override { SetBackend(nullptr); }

  fake::FakeBackend backend;
  CWinApp app;
};

TEST_F(ModalRun, AMissingTemplateOrAWindowThatCannotBeMadeEndsWithMinusOneAndShowsNothing) {
  ProbeDialog missing(999);
  EXPECT_EQ(missing.DoModal(), -1);
  // Makes the fake refuse to create the window, so no window is counted and the handle stays null.
  backend.failCreate = true;
  ProbeDialog unmade;
  EXPECT_EQ(unmade.DoModal(), -1);
  EXPECT_EQ(unmade.m_hWnd, nullptr);
  EXPECT_EQ(backend.windowsMade, 0);
}

TEST_F(ModalRun, CentresTheOuterFrameOnTheWorkAreaBeforeShowing) {
  ProbeDialog dialog;
  Point at{};
  // Posted steps run inside the modal loop once the window exists; the position is read there, and
  // then the step ends the run.
  backend.Post([&] {
    at = fake::FakeBackend::WindowOf(dialog.m_hWnd).topLeft;
    dialog.EndDialog(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // The expected position centres client plus frame in a 1024 by 768 work area, so centring the
  // client size alone would fail.
  const Size outer{fake::FakeBackend::kClientSize.cx + fake::FakeBackend::kFrameExtra.cx,
                   fake::FakeBackend::kClientSize.cy + fake::FakeBackend::kFrameExtra.cy};
  EXPECT_EQ(at, (Point{(1024 - outer.cx) / 2, (768 - outer.cy) / 2}));
}

TEST_F(ModalRun, DestroysItsWindowAndForgetsTheMainWindowHoweverItEnds) {
  // One run ends by the close box and should answer IDCANCEL; the other has no posted step and
  // should answer -1. Both must clear the handle and the main window.
  for (const bool quit : {false, true}) {
    ProbeDialog dialog;
    app.m_pMainWnd = &dialog;
    if (!quit) {
      backend.Post([&] { backend.CloseBox(dialog.m_hWnd); });
    }
    // With no step left the fake's loop ends as the platform's quit request would.
    EXPECT_EQ(dialog.DoModal(), quit ? -1 : static_cast<int>(IDCANCEL)) << quit;
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
  }
  EXPECT_EQ(backend.windowsMade, 2);
  EXPECT_EQ(backend.windowsDestroyed, 2);
}

TEST_F(ModalRun, RunningOutOfMemoryInAHandlerSaysSoAndTheWindowGoesOn) {
  ProbeDialog dialog;
  app.m_pMainWnd = &dialog;
  // The test expects one message box with the framework's memory text and the window still open
  // afterwards.
  dialog.onConvert = [] { throw std::bad_alloc(); };
  bool openAfter = false;
  backend.Post([&] {
    backend.Click(dialog.m_hWnd, kProbeButton);
    // Read in the same step right after the click, so it shows that the window survived the
    // failure before EndDialog closes it.
    openAfter = fake::FakeBackend::WindowOf(dialog.m_hWnd).visible;
    dialog.EndDialog(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(openAfter);
  ASSERT_EQ(backend.messageBoxes.size(), 1U);
  EXPECT_EQ(backend.messageBoxes[0].text, kFailedMemoryAlloc);
  EXPECT_EQ(backend.messageBoxes[0].caption, "fokuro");
  EXPECT_EQ(backend.messageBoxes[0].style, 0x1030U);
}

TEST_F(ModalRun, AnyOtherFailureOutsideTheFrameworksBoxEndsTheRunWithMinusOne) {
  ProbeDialog dialog;
  // A failure of another type gets no box; the run ends with -1, yet the window is still
  // destroyed.
  dialog.onConvert = [] { throw PlatformFailure{"lost the display"}; };
  backend.Post([&] { backend.Click(dialog.m_hWnd, kProbeButton); });
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_EQ(backend.windowsDestroyed, 1);
  EXPECT_TRUE(backend.messageBoxes.empty());
}

TEST_F(ModalRun, TheMostDerivedTableAnswersFirstAndUnhandledMessagesChangeNothing) {
  ProbeDialog dialog;
  backend.Post([&] {
    backend.Paint(dialog.m_hWnd);
    dialog.SendMessage(WM_QUERYDRAGICON);  // no entry anywhere
    dialog.EndDialog(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Only the derived paint handler ran, and the unhandled message left no trace.
  EXPECT_EQ(dialog.seen, std::vector<std::string>{"paint (derived)"});
}

TEST(CommandRouting, ACommandTheWindowLacksGoesToTheApplicationButANotificationDoesNot) {
  fake::FakeBackend backend;
  SetBackend(&backend);
  // No modal run here; the test expects only the first of the three messages below to reach
  // ProbeApp's table.
  ProbeApp probeApp;
  ProbeDialog dialog;
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(0x8123, 0), 0);  // a command: routed
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(0x8123, 0), 1);  // a control's click: not
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(0x8123, 1), 0);  // another code: no entry
  EXPECT_EQ(probeApp.commands, std::vector<unsigned>{0x8123});
  SetBackend(nullptr);
}

}  // namespace
}  // namespace fokuro::testing
