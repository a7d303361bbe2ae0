// The Win32 backend: the system's own dialog manager builds the window from dialog resource
// 102 and runs its keyboard rules; the framework's keyboard emulation and dialog-unit
// arithmetic are not used here. Wide calls inside, UTF-8 at the seam.
#pragma once

#include "framework/seam/backend.h"

namespace framework::win32 {

class Win32Backend final : public Backend {
 public:
  Win32Backend();

  ProgramNames ModuleNames() const override;
  IconHandle LoadProgramIcon(unsigned id) override;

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
  Size StandardIconSize() const override;
  void DrawIcon(WindowHandle window, Point topLeft, IconHandle icon) override;

  bool RunModalLoop(WindowHandle window) override;
  void EndModalLoop(WindowHandle window) override;

  std::string ControlText(WindowHandle window, int control) const override;
  void SetControlText(WindowHandle window, int control, std::string_view text) override;
  Check ButtonCheck(WindowHandle window, int control) const override;
  void SetButtonCheck(WindowHandle window, int control, Check check) override;
  void CheckOneOf(WindowHandle window, int first, int last, int check) override;
  void SetFocus(WindowHandle window, int control) override;
  int FocusedControl(WindowHandle window) const override;

  void ShowMessage(WindowHandle owner, std::string_view text, std::string_view caption,
                   MessageStyle style) override;
  bool OpenAddress(std::string_view address) override;
  bool OpenHelp(WindowHandle owner, std::string_view helpFile, unsigned command,
                std::uintptr_t topic) override;
  CursorToken ShowWaitCursor() override;
  void RestoreCursor(CursorToken previous) override;

 private:
  void* m_instance;  // the program's module; <windows.h> stays out of this header
};

}  // namespace framework::win32
