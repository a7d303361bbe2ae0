// The text another program offers as an X selection, read for a paste with a bound: only what
// a field can take travels, and the rest of a long transfer is left where it is.
#pragma once

#include <QString>

#include <chrono>

namespace framework::qt {

enum class X11Selection { Clipboard, Primary };

enum class SelectionAnswer {
  Text,       // the owner's text, whole or its first part
  NoText,     // no owner, or an owner with no text in a form we read
  NoAnswer,   // the owner fell silent: the paste gives up
  NoDisplay,  // no X display could be reached
};

struct SelectionText {
  SelectionAnswer answer = SelectionAnswer::NoText;
  QString text;  // at most the characters asked for; the first ones of the owner's text
};

// Long enough for any owner that is alive, short enough that a silent one leaves the window
// frozen only briefly.
inline constexpr std::chrono::milliseconds kSelectionOwnerWait{1000};

// Asks the owner of the selection on the DISPLAY for its text, as UTF-8 first, then as the
// older forms. Reads at most what makes `maxCharacters` UTF-16 units and abandons the rest of
// an incremental transfer. Blocks for at most `ownerWait` each time the owner must answer.
SelectionText ReadX11SelectionText(X11Selection selection, int maxCharacters,
                                   std::chrono::milliseconds ownerWait = kSelectionOwnerWait);

}  // namespace framework::qt
