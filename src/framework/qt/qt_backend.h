// The Qt 6 Widgets backend: builds real windows from dialog templates and turns their
// input into the window events of the seam. Nothing of Qt is seen above this folder.
#pragma once

#include <functional>
#include <memory>

#include "framework/seam/backend.h"

class QApplication;
class QWidget;

namespace framework::qt {

class DesktopLook;
class SessionBusConnection;

// The help engine: takes the request and says whether it could be started.
using HelpEngine = std::function<bool(WindowHandle owner, std::string_view helpFile,
                                      unsigned command, std::uintptr_t topic)>;

// The web handler: takes an address and says whether it could hand it on.
using WebHandler = std::function<bool(std::string_view address)>;

// The desktop's opener (xdg-open), started on its own: the window never waits for the
// browser, and nothing is reported once it has started.
bool OpenAddressWithDesktopOpener(std::string_view address);

// The help engine of a desktop without one: hands the help file to the desktop's opener
// (xdg-open), which can use the path only. False when the opener cannot start, fails or
// crashes within a moment; an opener still running then has taken the file.
bool OpenHelpFileWithDesktopOpener(WindowHandle owner, std::string_view helpFile, unsigned command,
                                   std::uintptr_t topic);

class QtBackend final : public Backend {
 public:
  // Makes the QApplication when none exists yet, with the program name as its only argument.
  explicit QtBackend(const char* programName);
  ~QtBackend() override;

  ProgramNames ModuleNames() const override;
  IconHandle LoadProgramIcon(unsigned id) override;
  void SetApplicationId(std::string_view applicationId) override;

  WindowHandle CreateDialogWindow(const DialogTemplate& dialog, WindowEvents& events) override;
  void DestroyWindow(WindowHandle window) override;
  void ShowWindow(WindowHandle window, bool visible) override;
  Rect WindowRect(WindowHandle window) const override;
  Rect WorkArea(WindowHandle window) const override;
  void MoveWindow(WindowHandle window, Point topLeft) override;
  Rect ClientRect(WindowHandle window) const override;
  bool IsMinimized(WindowHandle window) const override;
  void SetWindowIcon(WindowHandle window, IconRole role, IconHandle icon) override;
  void CancelMode(WindowHandle window) override;
  Size StandardIconSize() const override { return {32, 32}; }
  void DrawIcon(WindowHandle window, Point topLeft, IconHandle icon) override;

  bool RunModalLoop(WindowHandle window) override;
  void EndModalLoop(WindowHandle window) override;

  std::string ControlText(WindowHandle window, int control) const override;
  void SetControlText(WindowHandle window, int control, std::string_view text) override;
  Check ButtonCheck(WindowHandle window, int control) const override;
  void SetButtonCheck(WindowHandle window, int control, Check check) override;
  void SetFocus(WindowHandle window, int control) override;
  int FocusedControl(WindowHandle window) const override;

  void ShowMessage(WindowHandle owner, std::string_view text, std::string_view caption,
                   MessageStyle style) override;
  bool OpenAddress(std::string_view address) override;
  bool OpenHelp(WindowHandle owner, std::string_view helpFile, unsigned command,
                std::uintptr_t topic) override;
  CursorToken ShowWaitCursor() override;
  void RestoreCursor(CursorToken previous) override;

  void SetHelpEngine(HelpEngine engine) { m_helpEngine = std::move(engine); }
  void SetWebHandler(WebHandler handler) { m_webHandler = std::move(handler); }

  // For tests and tools that look at the real widgets.
  static QWidget* WindowWidget(WindowHandle window);
  static QWidget* ControlWidget(WindowHandle window, int control);

 private:
  std::unique_ptr<QApplication> m_ownApplication;
  std::unique_ptr<SessionBusConnection> m_sessionBus;  // ends before the application object
  std::unique_ptr<DesktopLook> m_look;
  HelpEngine m_helpEngine = &OpenHelpFileWithDesktopOpener;
  WebHandler m_webHandler = &OpenAddressWithDesktopOpener;
  int m_waitCursors = 0;
};

}  // namespace framework::qt
