#include "framework/qt/edit_field.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QString>
#include <QStyleHints>

#include <algorithm>

#include "framework/qt/x11_selection.h"

namespace framework::qt {

void SetFieldText(QLineEdit& field, const QString& text) {
  // Qt cuts every text at the field's maximum, the program's too; a longer text raises the
  // maximum to its own length, so the user can still replace or shorten it but not add.
  field.setMaxLength(std::max(kUserTextLimit, static_cast<int>(text.size())));
  field.setText(text);
}

void InputField::PasteClipboard() {
  if (PastesItself(QClipboard::Clipboard)) {
    PasteFromX11(QClipboard::Clipboard);
  } else {
    paste();
  }
}

void InputField::keyPressEvent(QKeyEvent* event) {
  if (!isReadOnly() && event->matches(QKeySequence::Paste)) {
    // X11's Ctrl+Shift+Insert pastes the primary selection, as the toolkit's field does.
    const bool primary = event->key() == Qt::Key_Insert &&
                         event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    const QClipboard::Mode mode = primary ? QClipboard::Selection : QClipboard::Clipboard;
    if (PastesItself(mode)) {
      PasteFromX11(mode);
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void InputField::mouseReleaseEvent(QMouseEvent* event) {
  // The middle button pastes the primary selection where the press put the caret.
  if (event->button() == Qt::MiddleButton && !isReadOnly() && PastesItself(QClipboard::Selection)) {
    deselect();
    PasteFromX11(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void InputField::contextMenuEvent(QContextMenuEvent* event) {
  if (!PastesItself(QClipboard::Clipboard)) {
    QLineEdit::contextMenuEvent(event);
    return;
  }
  QMenu* menu = EditMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

QMenu* InputField::EditMenu() {
  // The toolkit's own menu, item for item and in its words, but for how Paste learns there is
  // text: the toolkit's reads the whole clipboard for that, this asks only what it offers.
  const auto keys = [](QKeySequence::StandardKey key) {
    return QGuiApplication::styleHints()->showShortcutsInContextMenus()
               ? QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText)
               : QString();
  };
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("qt_edit_menu"));
  QAction* action = menu->addAction(QLineEdit::tr("&Undo") + keys(QKeySequence::Undo));
  action->setEnabled(isUndoAvailable());
  connect(action, &QAction::triggered, this, &QLineEdit::undo);
  action = menu->addAction(QLineEdit::tr("&Redo") + keys(QKeySequence::Redo));
  action->setEnabled(isRedoAvailable());
  connect(action, &QAction::triggered, this, &QLineEdit::redo);
  menu->addSeparator();

  action = menu->addAction(QLineEdit::tr("Cu&t") + keys(QKeySequence::Cut));
  action->setEnabled(hasSelectedText() && echoMode() == QLineEdit::Normal);
  connect(action, &QAction::triggered, this, &QLineEdit::cut);
  action = menu->addAction(QLineEdit::tr("&Copy") + keys(QKeySequence::Copy));
  action->setEnabled(hasSelectedText() && echoMode() == QLineEdit::Normal);
  connect(action, &QAction::triggered, this, &QLineEdit::copy);
  action = menu->addAction(QLineEdit::tr("&Paste") + keys(QKeySequence::Paste));
  const QMimeData* offered = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  action->setEnabled(offered != nullptr && offered->hasText());
  connect(action, &QAction::triggered, this, &InputField::PasteClipboard);
  action = menu->addAction(QLineEdit::tr("Delete"));
  action->setEnabled(hasSelectedText());
  connect(action, &QAction::triggered, this, &QLineEdit::del);
  menu->addSeparator();

  action = menu->addAction(QLineEdit::tr("Select All") + keys(QKeySequence::SelectAll));
  const bool allSelected = !text().isEmpty() && selectionStart() == 0 &&
                           selectionLength() == static_cast<int>(text().size());
  action->setEnabled(!text().isEmpty() && !allSelected);
  connect(action, &QAction::triggered, this, &QLineEdit::selectAll);
  return menu;
}

bool InputField::PastesItself(QClipboard::Mode mode) const {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    return false;
  }
  // Our own text is at hand, and our window could not answer us while we wait.
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return mode == QClipboard::Selection
             ? clipboard->supportsSelection() && !clipboard->ownsSelection()
             : !clipboard->ownsClipboard();
}

void InputField::PasteFromX11(QClipboard::Mode mode) {
  const SelectionText read = ReadX11SelectionText(
      mode == QClipboard::Selection ? X11Selection::Primary : X11Selection::Clipboard, maxLength());
  if (read.answer == SelectionAnswer::NoAnswer) {
    return;  // the owner is silent: nothing is pasted, and the field goes on
  }
  if (read.answer == SelectionAnswer::NoDisplay) {
    // No connection of our own to be had: the toolkit's clipboard, unbounded, still pastes.
    if (mode == QClipboard::Clipboard) {
      paste();
    }
    return;
  }
  // As the toolkit's own paste: nothing to paste over nothing changes nothing; otherwise the
  // text replaces the selection as an undo step of its own, cut where the field is full.
  if (read.text.isEmpty() && !hasSelectedText()) {
    return;
  }
  StartUndoStep();
  insert(read.text);
  StartUndoStep();
}

void InputField::StartUndoStep() {
  // The field ends its undo step whenever the caret moves, and removing a selection starts
  // one by itself; with no text there is no step to join.
  if (hasSelectedText() || text().isEmpty()) {
    return;
  }
  const int at = cursorPosition();
  setCursorPosition(at > 0 ? at - 1 : at + 1);
  setCursorPosition(at);
}

}  // namespace framework::qt
