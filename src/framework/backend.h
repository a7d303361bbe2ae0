// The seam between the framework and a window system: the only door to a toolkit.
//
// What every backend must do:
// - Texts cross the seam as UTF-8, in both directions; a backend converts at its own edge.
// - A backend keeps, for each window it makes, the CWnd it was made for, and hands that
//   window's input to it as messages through CWnd::SendMessage: a click of a push button, a
//   radio button or a notifying picture as WM_COMMAND with MAKEWPARAM(number, BN_CLICKED) and
//   a non-zero lParam; the OK and cancel commands (Enter, Escape) as WM_COMMAND IDOK/IDCANCEL
//   with lParam 0; the close box and Alt+F4 as WM_SYSCOMMAND SC_CLOSE; F1 without Shift, Ctrl
//   or Alt as WM_HELP; painting as WM_PAINT. Other notifications (double clicks, text changes,
//   focus changes) are not delivered: the window has no entry for them.
// - The dialog conventions (Tab and Shift+Tab over tab stops, arrows within a radio group,
//   Enter and Escape, the first focus) are the platform's dialog manager's where it has one
//   (Win32). A toolkit without one (Qt) emulates it with the framework's keyboard rules
//   (dialog_keyboard.h) and lays the window out with its dialog-unit arithmetic
//   (dialog_geometry.h); that choice is the backend's alone.
// - A failure of the platform that the framework cannot go on from is thrown as
//   PlatformFailure; handlers' own exceptions pass through a backend unchanged.
// The contract suite (tests/contract/) states this behaviour as tests and runs it against
// every backend.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/dialog_template.h"
#include "framework/program_names.h"
#include "framework/types.h"

namespace framework {

class CWnd;

// Thrown out of a backend call when the platform fails in a way the framework cannot go on
// from; the modal run then ends with -1.
struct PlatformFailure {
  const char* what;
};

// What the cursor looked like before a wait cursor; handed back to put it back.
using CursorToken = std::uintptr_t;

class Backend {
 public:
  virtual ~Backend() = default;

  // The program's names, derived from its own file's path in the system's code page (see
  // DeriveProgramNames) and handed over in UTF-8.
  virtual ProgramNames ModuleNames() const = 0;

  // The identity by which the desktop ties the program's windows to its launcher and icon
  // (a desktop entry's name on Linux, an AppUserModelID on Windows). Called before the first
  // window is made; a platform without such an identity keeps this default.
  virtual void SetApplicationId(std::string_view /*applicationId*/) {}

  // An icon of the program's own resources at the standard icon size; nullptr when missing.
  virtual HICON LoadIcon(unsigned id) = 0;

  // Makes the window of `dialog` hidden, with its controls in template order (no radio
  // button checked, every field empty), and attaches it to `owner`: owner.m_hWnd is the
  // window before any message reaches the owner. Then delivers WM_INITDIALOG; when the
  // answer is non-zero the focus goes to the first control with a tab stop (it shows once
  // the window does). Returns nullptr, with owner.m_hWnd left empty, when the window cannot
  // be made.
  virtual HWND CreateDialogWindow(const DialogTemplate& dialog, CWnd& owner) = 0;
  virtual void DestroyWindow(HWND window) = 0;
  virtual void ShowWindow(HWND window, bool visible) = 0;
  virtual Rect WindowRect(HWND window) const = 0;           // outer frame, screen pixels
  virtual Rect WorkArea(HWND window) const = 0;             // the screen less docked bars
  virtual void MoveWindow(HWND window, Point topLeft) = 0;  // the outer frame's corner
  virtual Rect ClientRect(HWND window) const = 0;
  virtual bool IsIconic(HWND window) const = 0;
  virtual void SetIcon(HWND window, int which, HICON icon) = 0;  // ICON_BIG or ICON_SMALL
  virtual void CancelMode(HWND window) = 0;  // end a popup, drag or capture in progress
  virtual Size StandardIconSize() const = 0;
  // Only while the window handles WM_PAINT.
  virtual void DrawIcon(HWND window, Point topLeft, HICON icon) = 0;

  // Runs the window's modal loop until EndModalLoop, which may come before the loop starts.
  // False when the platform asked the program to quit instead.
  virtual bool RunModalLoop(HWND window) = 0;
  virtual void EndModalLoop(HWND window) = 0;

  // Controls, by number. A text set by the program is never cut.
  virtual std::string ControlText(HWND window, int control) const = 0;
  virtual void SetControlText(HWND window, int control, std::string_view text) = 0;
  virtual unsigned ButtonState(HWND window, int control) const = 0;
  virtual void SetButtonState(HWND window, int control, unsigned state) = 0;
  // Checks `check` and clears every other button from `first` to `last`; a platform with
  // such a call of its own makes it.
  virtual void CheckRadioButton(HWND window, int first, int last, int check) {
    for (int control = first; control <= last; ++control) {
      SetButtonState(window, control, control == check ? BST_CHECKED : BST_UNCHECKED);
    }
  }
  virtual void SetFocus(HWND window, int control) = 0;
  virtual int FocusedControl(HWND window) const = 0;  // 0 when none has the focus

  // The system.
  virtual int MessageBox(HWND owner, std::string_view text, std::string_view caption,
                         unsigned style) = 0;
  // Hands an address to the system's default handler (the user's web browser).
  virtual bool OpenAddress(std::string_view address) = 0;
  // False when the help engine could not be started.
  virtual bool WinHelp(HWND owner, std::string_view helpFile, unsigned command,
                       std::uintptr_t data) = 0;
  virtual CursorToken ShowWaitCursor() = 0;
  virtual void RestoreCursor(CursorToken previous) = 0;
};

// The backend in use. The framework's main function installs the platform's own; tests may
// install another for the time of a test.
Backend& CurrentBackend();
void SetBackend(Backend* backend);

// Made by the backend library linked into the program (Qt on Linux, Win32 on Windows). It
// gets the program name only: no command-line argument ever reaches the toolkit.
std::unique_ptr<Backend> CreatePlatformBackend(const char* programName);

}  // namespace framework
