// The Qt 6 Widgets backend: builds real windows from dialog templates and turns their
// input into the framework's messages. Nothing of Qt is seen above this folder.
#pragma once

#include <functional>
#include <memory>

#include "framework/backend.h"

class QApplication;
class QWidget;

namespace framework::qt {

class DesktopLook;
class SessionBusConnection;

// The help engine: takes the request and says whether it could be started.
using HelpEngine = std::function<bool(HWND owner, std::string_view helpFile, unsigned command,
                                      std::uintptr_t data)>;

// The web handler: takes an address and says whether it could hand it on.
using WebHandler = std::function<bool(std::string_view address)>;

// The desktop's opener (xdg-open), started on its own: the window never waits for the
// browser, and nothing is reported once it has started.
bool OpenAddressWithDesktopOpener(std::string_view address);

// The help engine of a desktop without one: hands the help file to the desktop's opener
// (xdg-open), which can use the path only. False when the opener cannot start, fails or
// crashes within a moment; an opener still running then has taken the file.
bool OpenHelpFileWithDesktopOpener(HWND owner, std::string_view helpFile, unsigned command,
                                   std::uintptr_t data);

class QtBackend final : public Backend {
 public:
  // Makes the QApplication when none exists yet, with the program name as its only argument.
  explicit QtBackend(const char* programName);
  ~QtBackend() override;

  ProgramNames ModuleNames() const override;
  HICON LoadIcon(unsigned id) override;
  void SetApplicationId(std::string_view applicationId) override;

  HWND CreateDialogWindow(const DialogTemplate& dialog, CWnd& owner) override;
  void DestroyWindow(HWND window) override;
  void ShowWindow(HWND window, bool visible) override;
  Rect WindowRect(HWND window) const override;
  Rect WorkArea(HWND window) const override;
  void MoveWindow(HWND window, Point topLeft) override;
  Rect ClientRect(HWND window) const override;
  bool IsIconic(HWND window) const override;
  void SetIcon(HWND window, int which, HICON icon) override;
  void CancelMode(HWND window) override;
  Size StandardIconSize() const override { return {32, 32}; }
  void DrawIcon(HWND window, Point topLeft, HICON icon) override;

  bool RunModalLoop(HWND window) override;
  void EndModalLoop(HWND window) override;

  std::string ControlText(HWND window, int control) const override;
  void SetControlText(HWND window, int control, std::string_view text) override;
  unsigned ButtonState(HWND window, int control) const override;
  void SetButtonState(HWND window, int control, unsigned state) override;
  void SetFocus(HWND window, int control) override;
  int FocusedControl(HWND window) const override;

  int MessageBox(HWND owner, std::string_view text, std::string_view caption,
                 unsigned style) override;
  bool OpenAddress(std::string_view address) override;
  bool WinHelp(HWND owner, std::string_view helpFile, unsigned command,
               std::uintptr_t data) override;
  CursorToken ShowWaitCursor() override;
  void RestoreCursor(CursorToken previous) override;

  void SetHelpEngine(HelpEngine engine) { m_helpEngine = std::move(engine); }
  void SetWebHandler(WebHandler handler) { m_webHandler = std::move(handler); }

  // For tests and tools that look at the real widgets.
  static QWidget* WindowWidget(HWND window);
  static QWidget* ControlWidget(HWND window, int control);

 private:
  std::unique_ptr<QApplication> m_ownApplication;
  std::unique_ptr<SessionBusConnection> m_sessionBus;  // ends before the application object
  std::unique_ptr<DesktopLook> m_look;
  HelpEngine m_helpEngine = &OpenHelpFileWithDesktopOpener;
  WebHandler m_webHandler = &OpenAddressWithDesktopOpener;
  int m_waitCursors = 0;
};

}  // namespace framework::qt
