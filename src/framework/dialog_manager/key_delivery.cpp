/*
 * Carries out a keyboard decision: focus changes go to the backend's hands, while clicks,
 * commands, help and close requests become window events. The return value says whether the key
 * was used up.
 */
#include "framework/dialog_manager/key_delivery.h"

namespace framework {

bool DeliverKeyDecision(const KeyDecision& decision, KeyHands& hands, WindowEvents& events) {
  using Kind = KeyDecision::Kind;
  switch (decision.kind) {
    case Kind::PassToControl:
      return false;
    case Kind::Nothing:
      return true;
    case Kind::MoveFocus:
      hands.MoveFocus(decision.control, decision.selectAll);
      return true;
    case Kind::MoveFocusAndCheck:
      // A click is reported only when the control proved to be a radio button and was checked.
      if (hands.FocusAndCheck(decision.control)) {
        events.ControlClicked(decision.control);
      }
      return true;
    case Kind::Click:
      events.ControlClicked(decision.control);
      return true;
    case Kind::Command:
      events.CommandChosen(static_cast<DialogCommand>(decision.control));
      return true;
    case Kind::Help:
      events.HelpAsked();
      return true;
    case Kind::SystemClose:
      events.CloseAsked();
      return true;
  }
  return false;
}

}  // namespace framework
