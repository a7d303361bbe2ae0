// The bound on an edit field's text: the user's typing and pasting stop at the platform's
// default limit; the program's own texts are never cut.
#pragma once

class QLineEdit;
class QString;

namespace framework::qt {

// The characters (UTF-16 units) a user may type or paste into an edit field.
inline constexpr int kUserTextLimit = 32767;

// Sets the text as the program does: whole, however long. The user's bound stays in force
// for what the user adds.
void SetFieldText(QLineEdit& field, const QString& text);

}  // namespace framework::qt
