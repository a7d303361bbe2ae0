// The single application object: the program's names, its main window and the help road. It
// sits above the windows: they reach it only as their WindowOwner.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/cmd_target.h"
#include "framework/framework_strings.h"
#include "framework/program_names.h"
#include "framework/types.h"
#include "framework/window_owner.h"

namespace framework {

class CWnd;

class CWinApp : public CCmdTarget, public WindowOwner {
 public:
  // Registers the object as the process's application; there is exactly one.
  CWinApp();
  ~CWinApp() override;

  const MessageMap* GetMessageMap() const override { return &kMessageMap; }

  virtual BOOL InitInstance() { return FALSE; }
  // The application's own message loop; the framework runs it only when InitInstance
  // returns TRUE.
  virtual int Run();
  virtual int ExitInstance() { return 0; }

  // Takes the names the platform derived from the program file's path.
  void SetProgramNames(ProgramNames names);

  // An icon of the program's resources at the standard icon size; shared, never released.
  HICON LoadIcon(unsigned id) const;

  // The name the desktop knows the program by (its desktop entry's name without ".desktop");
  // handed to the backend before the first window is made.
  void SetAppID(std::string_view appId) { m_pszAppID = appId; }

  // Asks the help engine for topic `data` of the help file; reports a failure in a box.
  void WinHelp(std::uintptr_t data, unsigned command = HELP_CONTEXT);

  // Three-dimensional controls are the platform's look already; nothing to do.
  BOOL Enable3dControlsStatic() { return TRUE; }

  CWnd* m_pMainWnd = nullptr;  // not owned
  std::string m_pszExeName;
  std::string m_pszAppName;
  std::string m_pszHelpFilePath;
  std::string m_pszAppID;  // empty: the platform's default identity

  static const MessageMap kMessageMap;

  // WindowOwner
  bool RouteCommand(unsigned id, unsigned code) override { return OnCmdMsg(id, code); }
  CWnd* MainWindow() const override { return m_pMainWnd; }
  void WindowEnded(const CWnd& window) override;
  void Report(std::string_view text, unsigned style) override;

 protected:
  // The framework's handler of ID_HELP: asks the main window for the topic of its context
  // and opens it.
  void OnHelp();

 private:
  bool m_helpFailureShowing = false;
  CWinApp* m_previousApp;
  WindowOwner* m_previousOwner;
};

CWinApp* AfxGetApp();

// A framework message box: the application name as caption, owned by the main window.
int AfxMessageBox(std::string_view text, unsigned style);

// The framework's main function: makes the platform's backend, derives the names, runs
// InitInstance (and the application's loop when it asks for one) and the exit step. Only
// argv[0] is used; no other argument is looked at.
int AfxWinMain(int argc, char** argv);

}  // namespace framework
