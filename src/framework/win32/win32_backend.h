// The Win32 backend: the system's own dialog manager builds the window from dialog resource
// 102 and runs its keyboard rules; the framework's keyboard emulation and dialog-unit
// arithmetic are not used here. Wide calls inside, UTF-8 at the seam.
#pragma once

#include "framework/backend.h"

namespace framework::win32 {

class Win32Backend final : public Backend {
 public:
  Win32Backend();

  ProgramNames ModuleNames() const override;
  HICON LoadIcon(unsigned id) override;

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
  Size StandardIconSize() const override;
  void DrawIcon(HWND window, Point topLeft, HICON icon) override;

  bool RunModalLoop(HWND window) override;
  void EndModalLoop(HWND window) override;

  std::string ControlText(HWND window, int control) const override;
  void SetControlText(HWND window, int control, std::string_view text) override;
  unsigned ButtonState(HWND window, int control) const override;
  void SetButtonState(HWND window, int control, unsigned state) override;
  void CheckRadioButton(HWND window, int first, int last, int check) override;
  void SetFocus(HWND window, int control) override;
  int FocusedControl(HWND window) const override;

  int MessageBox(HWND owner, std::string_view text, std::string_view caption,
                 unsigned style) override;
  bool OpenAddress(std::string_view address) override;
  bool WinHelp(HWND owner, std::string_view helpFile, unsigned command,
               std::uintptr_t data) override;
  CursorToken ShowWaitCursor() override;
  void RestoreCursor(CursorToken previous) override;

 private:
  HINSTANCE m_instance;
};

}  // namespace framework::win32
