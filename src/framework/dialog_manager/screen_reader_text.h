// What a screen reader announces for a control, derived from the window's description alone,
// so that every backend and every window reads the same without per-control work.
#pragma once

#include <string>

#include "framework/dialog_template.h"

namespace framework {

struct ScreenReaderText {
  std::string name;         // UTF-8; empty when the control has nothing to say
  std::string description;  // UTF-8; the context a screen reader adds after the name
};

// A field is named by the caption of the frame around it and the label above it, so that
// two fields with the same label in different frames are told apart; a radio button by its
// text, with its frame's caption as the description; a button by its text; a picture by
// the name its description gives it.
ScreenReaderText ScreenReaderTextOf(const DialogTemplate& dialog, const ControlTemplate& control);

}  // namespace framework
