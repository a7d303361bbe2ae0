// The bound on an edit field's text: the user's typing and pasting stop at the platform's
// default limit; the program's own texts are never cut.
#pragma once

#include <QClipboard>
#include <QLineEdit>

class QString;

class QMenu;

namespace framework::qt {

// The characters (UTF-16 units) a user may type or paste into an edit field.
inline constexpr int kUserTextLimit = 32767;

// Sets the text as the program does: whole, however long. The user's bound stays in force
// for what the user adds.
void SetFieldText(QLineEdit& field, const QString& text);

// A field the user types into. On an X11 display a paste asks the selection's owner itself
// and takes only what the field can hold, so a huge clipboard costs no more than a full field;
// the toolkit's clipboard would first copy all of it. Elsewhere, and when the text is this
// program's own, the toolkit's clipboard serves as usual.
class InputField final : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

  // What Ctrl+V does: the clipboard's text replaces the selection, as one undo step.
  void PasteClipboard();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QMenu* EditMenu();
  bool PastesItself(QClipboard::Mode mode) const;
  void PasteFromX11(QClipboard::Mode mode);
  void StartUndoStep();
};

}  // namespace framework::qt
