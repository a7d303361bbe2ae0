// A backend without a window system, for fast tests of the framework and the window code.
// It keeps every window as plain data, records every call that reaches the platform, and
// plays a user's input the way a backend without a dialog manager must: through the
// framework's dialog keyboard rules.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/dialog_manager/dialog_keyboard.h"
#include "framework/seam/backend.h"

namespace fokuro::fake {

struct FakeControl {
  framework::ControlTemplate description;
  std::string text;
  bool checked = false;
};

struct FakeWindow {
  const framework::DialogTemplate* dialog;
  framework::WindowEvents* events;
  std::map<int, FakeControl> controls;  // by number; unnumbered controls are left out
  int focus = 0;
  bool visible = false;
  bool iconic = false;
  bool endRequested = false;
  framework::Point topLeft{0, 0};
  framework::IconHandle bigIcon = nullptr;
  framework::IconHandle smallIcon = nullptr;
};

struct MessageBoxCall {
  framework::WindowHandle owner;
  std::string text;
  std::string caption;
  unsigned style;
};

struct HelpCall {
  framework::WindowHandle owner;
  std::string helpFile;
  unsigned command;
  std::uintptr_t data;
};

struct DrawIconCall {
  framework::Point at;
  framework::IconHandle icon;
};

class FakeBackend final : public framework::Backend {
 public:
  // The window's outer frame adds this much to its client area, as a window manager would.
  static constexpr framework::Size kFrameExtra{8, 30};
  static constexpr framework::Rect kWorkArea{0, 0, 1024, 768};
  static constexpr framework::Size kClientSize{434, 436};

  FakeBackend();
  ~FakeBackend() override;

  // What the platform answers.
  framework::ProgramNames names;
  bool helpEngineStarts = true;
  bool failCreate = false;
  // Runs while a message box is open, as the user would act before closing it.
  std::function<void(const MessageBoxCall&)> whileMessageBoxOpen;

  // What reached the platform.
  std::vector<MessageBoxCall> messageBoxes;
  std::vector<std::string> openedAddresses;
  std::vector<HelpCall> helpCalls;
  std::vector<DrawIconCall> drawnIcons;
  std::vector<std::string> cursorLog;  // "wait", "restore"
  int cancelModes = 0;
  int windowsMade = 0;
  int windowsDestroyed = 0;

  // Steps run one by one inside the next modal loop; a loop that runs out of steps while
  // its window is still open ends as the platform's quit request would end it.
  void Post(std::function<void()> step);

  // A user's input.
  void Click(framework::WindowHandle window, int control);
  // A double click on the control: its first click, then the second click's own effect.
  void DoubleClick(framework::WindowHandle window, int control);
  void PressKey(framework::WindowHandle window, framework::Key key,
                framework::KeyModifiers held = {});
  void Type(framework::WindowHandle window, std::string_view text);  // into the focused edit field
  void CloseBox(framework::WindowHandle window);
  void Minimize(framework::WindowHandle window, bool minimized);
  void Paint(framework::WindowHandle window);

  static FakeWindow& WindowOf(framework::WindowHandle window);

  // Backend
  framework::ProgramNames ModuleNames() const override { return names; }
  framework::IconHandle LoadProgramIcon(unsigned id) override;
  framework::WindowHandle CreateDialogWindow(const framework::DialogTemplate& dialog,
                                             framework::WindowEvents& events) override;
  void DestroyWindow(framework::WindowHandle window) override;
  void ShowWindow(framework::WindowHandle window, bool visible) override;
  framework::Rect WindowRect(framework::WindowHandle window) const override;
  framework::Rect WorkArea(framework::WindowHandle window) const override;
  void MoveWindow(framework::WindowHandle window, framework::Point topLeft) override;
  framework::Rect ClientRect(framework::WindowHandle window) const override;
  bool IsMinimized(framework::WindowHandle window) const override;
  void SetWindowIcon(framework::WindowHandle window, framework::IconRole role,
                     framework::IconHandle icon) override;
  void CancelMode(framework::WindowHandle window) override;
  framework::Size StandardIconSize() const override { return {32, 32}; }
  void DrawIcon(framework::WindowHandle window, framework::Point topLeft,
                framework::IconHandle icon) override;
  bool RunModalLoop(framework::WindowHandle window) override;
  void EndModalLoop(framework::WindowHandle window) override;
  std::string ControlText(framework::WindowHandle window, int control) const override;
  void SetControlText(framework::WindowHandle window, int control, std::string_view text) override;
  framework::Check ButtonCheck(framework::WindowHandle window, int control) const override;
  void SetButtonCheck(framework::WindowHandle window, int control, framework::Check check) override;
  void SetFocus(framework::WindowHandle window, int control) override;
  int FocusedControl(framework::WindowHandle window) const override;
  void ShowMessage(framework::WindowHandle owner, std::string_view text, std::string_view caption,
                   framework::MessageStyle style) override;
  bool OpenAddress(std::string_view address) override;
  bool OpenHelp(framework::WindowHandle owner, std::string_view helpFile, unsigned command,
                std::uintptr_t topic) override;
  framework::CursorToken ShowWaitCursor() override;
  void RestoreCursor(framework::CursorToken previous) override;

 private:
  std::deque<std::function<void()>> m_steps;
  std::map<unsigned, char> m_iconTokens;  // an icon handle is the address of its token
  int m_waitCursors = 0;
  int m_selectAllOn = 0;  // the edit field whose whole text Tab selected, until typed over
};

}  // namespace fokuro::fake
