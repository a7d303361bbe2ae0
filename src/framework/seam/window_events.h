// The seam, upward: what a backend tells the framework about a window it made. The framework
// implements it once for every window (window_link.cpp) and turns each event into the
// messages the window code is written against; a backend never sees those messages.
//
// What every backend must say:
// - Attach, before anything else, with the window just made; Attach(nullptr) when the window
//   could not be made after all.
// - Initialize once the controls exist (the window still hidden); when it answers true, the
//   focus goes to the first control with a tab stop, shown once the window shows.
// - ControlClicked for a click (mouse or keyboard) of a push button, a radio button, or a
//   picture that notifies.
// - ControlDoubleClicked for a double click on a picture that notifies, after the
//   ControlClicked of its first click: the second click of a double click is no click. No
//   other double click, text change or focus change is told: the window has no use for them.
// - CommandChosen for the OK and cancel commands (Enter and Escape outside a push button).
// - CloseAsked for the close box, the window menu's Close and Alt+F4.
// - HelpAsked for F1 without Shift, Ctrl or Alt.
// - Paint while the window paints (its own face and controls are the backend's).
// - DragIcon when the platform asks which icon stands for the minimized window while dragged.
// An exception out of an event is the window code's: the backend keeps it from crossing the
// toolkit's frames and throws it from RunModalLoop.
#pragma once

#include "framework/seam/seam_types.h"

namespace framework {

class WindowEvents {
 public:
  virtual void Attach(WindowHandle window) = 0;
  virtual bool Initialize() = 0;
  virtual void ControlClicked(int control) = 0;
  virtual void ControlDoubleClicked(int control) = 0;
  virtual void CommandChosen(DialogCommand command) = 0;
  virtual void CloseAsked() = 0;
  virtual void HelpAsked() = 0;
  virtual void Paint() = 0;
  virtual IconHandle DragIcon() = 0;

 protected:
  ~WindowEvents() = default;
};

}  // namespace framework
