#include "framework/win_app.h"

#include "framework/program_names.h"
#include "framework/seam/backend.h"
#include "framework/wnd.h"

namespace framework {
namespace {

CWinApp* gApp = nullptr;

// Restores a flag however the scope is left.
class FlagWhileAlive {
 public:
  explicit FlagWhileAlive(bool& flag) : m_flag(flag) { m_flag = true; }
  ~FlagWhileAlive() { m_flag = false; }
  FlagWhileAlive(const FlagWhileAlive&) = delete;
  FlagWhileAlive& operator=(const FlagWhileAlive&) = delete;

 private:
  bool& m_flag;
};

}  // namespace

const MessageMap CWinApp::kMessageMap{&CCmdTarget::kMessageMap, {}};

CWinApp::CWinApp() : m_previousApp(gApp), m_previousOwner(CurrentWindowOwner()) {
  gApp = this;
  SetWindowOwner(this);
}

CWinApp::~CWinApp() {
  // A program has one; a test may make another for a while, and the first comes back.
  if (gApp == this) {
    gApp = m_previousApp;
  }
  if (CurrentWindowOwner() == this) {
    SetWindowOwner(m_previousOwner);
  }
}

CWinApp* AfxGetApp() {
  return gApp;
}

int CWinApp::Run() {
  return ExitInstance();
}

void CWinApp::SetProgramNames(ProgramNames names) {
  m_pszExeName = std::move(names.executableName);
  m_pszAppName = std::move(names.applicationName);
  m_pszHelpFilePath = std::move(names.helpFilePath);
}

HICON CWinApp::LoadIcon(unsigned id) const {
  return CurrentBackend().LoadProgramIcon(id);
}

void CWinApp::OnHelp() {
  if (m_helpFailureShowing || m_pMainWnd == nullptr) {
    return;
  }
  // The focused control, the capture and any popup all lead up to the main window, and only
  // the main window knows a help context: it answers with its help number.
  const LRESULT topic = m_pMainWnd->SendMessage(WM_COMMANDHELP);
  if (topic != 0) {
    WinHelp(static_cast<std::uintptr_t>(topic), HELP_CONTEXT);
  }
}

void CWinApp::WindowEnded(const CWnd& window) {
  if (m_pMainWnd == &window) {
    m_pMainWnd = nullptr;
  }
}

void CWinApp::Report(std::string_view text, unsigned style) {
  AfxMessageBox(text, style);
}

void CWinApp::WinHelp(std::uintptr_t data, unsigned command) {
  Backend& backend = CurrentBackend();
  const CursorToken previousCursor = backend.ShowWaitCursor();
  HWND mainWindow = nullptr;
  if (m_pMainWnd != nullptr) {
    m_pMainWnd->SendMessage(WM_CANCELMODE);
    mainWindow = m_pMainWnd->m_hWnd;
  }
  if (!backend.OpenHelp(mainWindow, m_pszHelpFilePath, command, data)) {
    const FlagWhileAlive showing(m_helpFailureShowing);
    AfxMessageBox(kFailedToLaunchHelp, MB_OK | MB_ICONEXCLAMATION);
  }
  backend.RestoreCursor(previousCursor);
}

int AfxMessageBox(std::string_view text, unsigned style) {
  CWinApp* app = AfxGetApp();
  const HWND owner =
      app != nullptr && app->m_pMainWnd != nullptr ? app->m_pMainWnd->m_hWnd : nullptr;
  const std::string_view caption = app != nullptr ? std::string_view(app->m_pszAppName) : "";
  CurrentBackend().ShowMessage(owner, text, caption, static_cast<MessageStyle>(style));
  return IDOK;
}

}  // namespace framework
