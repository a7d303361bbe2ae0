// Carries out a decision of the dialog keyboard rules: the backend's part (focus and checks)
// through its own hands, the rest told to the framework as the window's events. Written once
// for every backend without a dialog manager.
#pragma once

#include "framework/dialog_manager/dialog_keyboard.h"
#include "framework/seam/window_events.h"

namespace framework {

// What the decision needs a backend's controls to do.
class KeyHands {
 public:
  virtual void MoveFocus(int control, bool selectAll) = 0;
  // Focuses and checks radio button `control`, clearing the rest of its group; false when
  // `control` is no radio button, and then nothing is told.
  virtual bool FocusAndCheck(int control) = 0;

 protected:
  ~KeyHands() = default;
};

// False when the key is the focused control's own (typing, Space, caret keys).
bool DeliverKeyDecision(const KeyDecision& decision, KeyHands& hands, WindowEvents& events);

}  // namespace framework
