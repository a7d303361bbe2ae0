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

#include "framework/qt/x11/x11_selection.h"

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
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("qt_edit_menu"));
  const bool showKeys = QGuiApplication::styleHints()->showShortcutsInContextMenus();
  const auto add = [this, menu, showKeys](const QString& label, bool enabled, auto slot,
                                          QKeySequence::StandardKey key) {
    const QString keys =
        showKeys && key != QKeySequence::UnknownKey
            ? QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText)
            : QString();
    QAction* action = menu->addAction(label + keys);
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, slot);
  };
  const bool selected = hasSelectedText();
  const bool copyable = selected && echoMode() == QLineEdit::Normal;
  add(QLineEdit::tr("&Undo"), isUndoAvailable(), &QLineEdit::undo, QKeySequence::Undo);
  add(QLineEdit::tr("&Redo"), isRedoAvailable(), &QLineEdit::redo, QKeySequence::Redo);
  menu->addSeparator();
  add(QLineEdit::tr("Cu&t"), copyable, &QLineEdit::cut, QKeySequence::Cut);
  add(QLineEdit::tr("&Copy"), copyable, &QLineEdit::copy, QKeySequence::Copy);
  const QMimeData* offered = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  add(QLineEdit::tr("&Paste"), offered != nullptr && offered->hasText(),
      &InputField::PasteClipboard, QKeySequence::Paste);
  add(QLineEdit::tr("Delete"), selected, &QLineEdit::del, QKeySequence::UnknownKey);
  menu->addSeparator();
  const bool allSelected = !text().isEmpty() && selectionStart() == 0 &&
                           selectionLength() == static_cast<int>(text().size());
  add(QLineEdit::tr("Select All"), !text().isEmpty() && !allSelected, &QLineEdit::selectAll,
      QKeySequence::SelectAll);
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
