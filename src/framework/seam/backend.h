// The seam, downward: what the framework asks of a window system, the only door to a toolkit.
// The other direction, what a backend tells the framework about its windows, is
// window_events.h. A backend sees these two headers, seam_types.h, and the descriptions it
// builds from (dialog_template.h, program_names.h, resources.h); never the framework's
// window classes.
//
// What every backend must do:
// - Texts cross the seam as UTF-8, in both directions; a backend converts at its own edge.
// - It tells each window's input through that window's WindowEvents, as window_events.h says.
// - The dialog conventions (Tab and Shift+Tab over tab stops, arrows within a radio group,
//   Enter and Escape, the first focus) are the platform's dialog manager's where it has one
//   (Win32). A toolkit without one (Qt) uses the framework's (dialog_manager/): its keyboard
//   rules and the step from their decision to events, and its dialog-unit geometry; that
//   choice is the backend's alone.
// - A failure of the platform that the framework cannot go on from is thrown as
//   PlatformFailure; the window code's own exceptions pass through a backend unchanged.
// The contract suite (tests/contract/) states this behaviour as tests and runs it against
// every backend.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/dialog_template.h"
#include "framework/program_names.h"
#include "framework/seam/seam_types.h"
#include "framework/seam/window_events.h"

namespace framework {

// Thrown out of a backend call when the platform fails in a way the framework cannot go on
// from; the modal run then ends with -1.
struct PlatformFailure {
  const char* what;
};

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
  virtual IconHandle LoadProgramIcon(unsigned id) = 0;

  // Makes the window of `dialog` hidden, with its controls in template order (no radio
  // button checked, every field empty), tells `events` its handle, then asks it to
  // initialize (window_events.h). Returns nullptr, after Attach(nullptr), when the window
  // cannot be made.
  virtual WindowHandle CreateDialogWindow(const DialogTemplate& dialog, WindowEvents& events) = 0;
  virtual void DestroyWindow(WindowHandle window) = 0;
  virtual void ShowWindow(WindowHandle window, bool visible) = 0;
  virtual Rect WindowRect(WindowHandle window) const = 0;           // outer frame, screen pixels
  virtual Rect WorkArea(WindowHandle window) const = 0;             // the screen less docked bars
  virtual void MoveWindow(WindowHandle window, Point topLeft) = 0;  // the outer frame's corner
  virtual Rect ClientRect(WindowHandle window) const = 0;
  virtual bool IsMinimized(WindowHandle window) const = 0;
  virtual void SetWindowIcon(WindowHandle window, IconRole role, IconHandle icon) = 0;
  virtual void CancelMode(WindowHandle window) = 0;  // end a popup, drag or capture in progress
  virtual Size StandardIconSize() const = 0;
  // Only while the window paints.
  virtual void DrawIcon(WindowHandle window, Point topLeft, IconHandle icon) = 0;

  // Runs the window's modal loop until EndModalLoop, which may come before the loop starts.
  // False when the platform asked the program to quit instead.
  virtual bool RunModalLoop(WindowHandle window) = 0;
  virtual void EndModalLoop(WindowHandle window) = 0;

  // Controls, by number. A text set by the program is never cut.
  virtual std::string ControlText(WindowHandle window, int control) const = 0;
  virtual void SetControlText(WindowHandle window, int control, std::string_view text) = 0;
  virtual Check ButtonCheck(WindowHandle window, int control) const = 0;
  virtual void SetButtonCheck(WindowHandle window, int control, Check check) = 0;
  // Checks `check` and clears every other button from `first` to `last`; a platform with
  // such a call of its own makes it.
  virtual void CheckOneOf(WindowHandle window, int first, int last, int check) {
    for (int control = first; control <= last; ++control) {
      SetButtonCheck(window, control, control == check ? Check::Checked : Check::Cleared);
    }
  }
  virtual void SetFocus(WindowHandle window, int control) = 0;
  virtual int FocusedControl(WindowHandle window) const = 0;  // 0 when none has the focus

  // The system. A message box has one button, OK, and returns once it is closed.
  virtual void ShowMessage(WindowHandle owner, std::string_view text, std::string_view caption,
                           MessageStyle style) = 0;
  // Hands an address to the system's default handler (the user's web browser).
  virtual bool OpenAddress(std::string_view address) = 0;
  // Asks the help engine for `topic` of `helpFile` (`command`: kHelpTopic). False when the
  // engine could not be started.
  virtual bool OpenHelp(WindowHandle owner, std::string_view helpFile, unsigned command,
                        std::uintptr_t topic) = 0;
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
