/*
 * Predicts what a user sees of the converter window after each action, from the window's rules
 * alone. Apply starts each action at Exact certainty, then routes keys through PressKey to EditKey
 * when a field holds the focus, typed text to InsertText, and clicks through ControlAt to
 * ClickControl, all updating the one ObservedWindow. Where the outcome depends on pixels or edit
 * history, the model names the field in m_uncertainField with a certainty other than Exact, and
 * the caller reads that field from the window and hands it to Adopt.
 */
#include "window_model.h"

#include <QTextBoundaryFinder>

#include <algorithm>

#include "conversion/conversion.h"
#include "ui/resource.h"
#include "ui/web_pages.h"

namespace fokuro::testing {
namespace {

// End codes: the OK command or the exit button, and the cancel command.
constexpr int kEndByOk = 1;
constexpr int kEndByCancel = 2;

// Assumes the eight crop-class numbers are consecutive.
bool IsRadio(int control) {
  return control >= IDC_CROP_1_0 && control <= IDC_CROP_1_7;
}

bool IsInput(int control) {
  return control == IDC_WIDE_MM || control == IDC_TELE_MM;
}

bool IsField(int control) {
  return std::find(kFieldControls.begin(), kFieldControls.end(), control) != kFieldControls.end();
}

// Every number from IDC_CONVERT to IDC_AUTHOR_WEB counts as a push button, so those numbers must
// stay consecutive.
bool IsPushButton(int control) {
  return control >= IDC_CONVERT && control <= IDC_AUTHOR_WEB;
}

// Gives 4, past the end of the fields, for a number that is no field, so callers pass only field
// numbers.
int FieldIndex(int control) {
  return static_cast<int>(std::find(kFieldControls.begin(), kFieldControls.end(), control) -
                          kFieldControls.begin());
}

std::string Utf8(const QString& text) {
  return text.toUtf8().toStdString();
}

// Caret and anchor both land on the selection's start; with no selection nothing is removed and
// both stay where they were.
void RemoveSelection(FieldState& field) {
  const int start = field.SelectionStart();
  field.text.remove(start, field.SelectionEnd() - start);
  field.cursor = field.anchor = start;
}

// Caret stops are the boundaries of user-perceived characters (Unicode grapheme clusters)
// in the text as the field draws it: a pasted control character or line break shows as a
// space of its own.
QString AsDrawn(QString text) {
  // Each character is replaced one for one, so positions in the drawn text match positions in
  // `text`; a tab between two letters is measured as a space.
  for (QChar& c : text) {
    if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029 ||
        c.unicode() == 0x1680) {
      c = QLatin1Char(' ');
    }
  }
  return text;
}

// At or past the end it returns the length; otherwise the next grapheme boundary, so with an e at
// 0 and a combining accent at 1, position 0 steps to 2.
int NextCaretStop(const QString& text, int position) {
  if (position >= text.size()) {
    return static_cast<int>(text.size());
  }
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, AsDrawn(text));
  finder.setPosition(position);
  return static_cast<int>(finder.toNextBoundary());
}

int PreviousCaretStop(const QString& text, int position) {
  if (position <= 0) {
    return 0;
  }
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, AsDrawn(text));
  finder.setPosition(position);
  return static_cast<int>(finder.toPreviousBoundary());
}

void SetText(FieldState& field, const QString& text) {
  // Text the program sets leaves the caret at its end.
  field.text = text;
  field.cursor = field.anchor = static_cast<int>(text.size());
}

}  // namespace

WindowModel::WindowModel(std::vector<std::pair<int, QRect>> controls)
    : m_controls(std::move(controls)) {
  // The window opens with 1.6 checked, the fields empty and the focus in the wide input.
  m_state.checkedClass = IDC_CROP_1_6;
  m_state.checkedCount = 1;
  m_state.focus = IDC_WIDE_MM;
}

// Null when the focus is on a button, a radio button or no control, so callers that dereference it
// must first know a field has the focus.
FieldState* WindowModel::Focused() {
  return IsField(m_state.focus)
             ? &m_state.fields[static_cast<std::size_t>(FieldIndex(m_state.focus))]
             : nullptr;
}

bool WindowModel::FocusIsInput() const {
  return IsInput(m_state.focus);
}

void WindowModel::Apply(const Action& action) {
  // Certainty describes only the latest action, so it starts over as Exact with no uncertain field
  // each time.
  m_certainty = Certainty::Exact;
  m_uncertainField = 0;
  switch (action.kind) {
    case Action::Kind::Key:
    case Action::Kind::ControlChar:
      PressKey(action.key, action.modifiers);
      return;
    case Action::Kind::Type:
      // A typed space takes the key path, so it clicks a focused button, checks a focused radio
      // button or reaches an input through EditKey.
      if (action.text == QStringLiteral(" ")) {
        PressKey(Qt::Key_Space, Qt::NoModifier);  // the space bar clicks a focused button
      } else if (FocusIsInput()) {
        InsertText(action.text);
      }
      return;
    case Action::Kind::InputMethod:
      // The input method composes only in fields that take text.
      if (FocusIsInput()) {
        InsertText(action.text);
      }
      return;
    case Action::Kind::Click:
      Click(action.at, false);
      return;
    case Action::Kind::DoubleClick:
      Click(action.at, true);
      return;
    case Action::Kind::SetClipboard:
      m_state.clipboard = action.text;
      return;
    case Action::Kind::MinimizeRestore:
      // Nothing the user sees changes: the focus and every text come back as they were.
      return;
    case Action::Kind::CloseBox:
      End(kEndByCancel);
      return;
  }
}

void WindowModel::Adopt(const FieldState& field) {
  m_state.fields[static_cast<std::size_t>(FieldIndex(m_uncertainField))] = field;
}

void WindowModel::End(int code) {
  m_state.open = false;
  m_endCode = code;
}

// Only the result fields change, each with its caret at the end; the inputs and the check stay as
// they are.
void WindowModel::Convert() {
  const FocalLengthResults results = ConvertFocalLengths(
      m_state.checkedClass, Utf8(m_state.fields[0].text), Utf8(m_state.fields[1].text));
  SetText(m_state.fields[2], QString::fromStdString(results.wide));
  SetText(m_state.fields[3], QString::fromStdString(results.tele));
}

void WindowModel::InsertText(const QString& text) {
  FieldState& field = *Focused();
  RemoveSelection(field);
  // The text is cut to the room left once the selection is gone: with 32760 characters and 10
  // pasted, left(7) inserts 7; a full field takes nothing, and the caret ends after what went in.
  const QString fits = text.left(kInputLimit - static_cast<int>(field.text.size()));
  field.text.insert(field.cursor, fits);
  field.cursor = field.anchor = field.cursor + static_cast<int>(fits.size());
}

void WindowModel::MoveFocusByTab(bool backward) {
  constexpr std::array kCycle{IDC_WIDE_MM, IDC_TELE_MM, IDC_CONVERT, IDC_CLEAR};
  const auto* at = std::find(kCycle.begin(), kCycle.end(), m_state.focus);
  int target;
  if (at == kCycle.end()) {
    // Every control outside the cycle comes after the radio buttons' group in template order
    // or is one of them; either way the next stop is the cycle's first, the previous its last.
    target = backward ? kCycle.back() : kCycle.front();
  } else {
    const auto index = static_cast<std::size_t>(at - kCycle.begin());
    // Backward adds size minus 1, which modulo 4 is one step back: from IDC_WIDE_MM (index 0)
    // backward gives index 3, IDC_CLEAR.
    target = kCycle[(index + (backward ? kCycle.size() - 1 : 1)) % kCycle.size()];
  }
  // A field that loses the focus keeps its caret and drops its selection.
  if (FieldState* left = Focused()) {
    left->anchor = left->cursor;
  }
  m_state.focus = target;
  // A field entered by Tab has all its text selected with the caret at the end.
  if (FieldState* entered = Focused()) {
    entered->anchor = 0;
    entered->cursor = static_cast<int>(entered->text.size());
  }
}

void WindowModel::PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  const bool shift = modifiers.testFlag(Qt::ShiftModifier);
  const bool control = modifiers.testFlag(Qt::ControlModifier);
  const bool alt = modifiers.testFlag(Qt::AltModifier);
  switch (key) {
    case Qt::Key_Escape:
      End(kEndByCancel);
      return;
    case Qt::Key_F4:
      if (alt) {
        End(kEndByCancel);
      }
      return;
    case Qt::Key_F1:
      if (!shift && !control && !alt) {
        ++m_state.helpRequests;
      }
      return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      if (!control && !alt) {
        MoveFocusByTab(key == Qt::Key_Backtab || shift);
      }
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (alt) {
        return;
      }
      // Enter clicks a focused push button; from a field or a radio button it ends the window as
      // OK.
      if (IsPushButton(m_state.focus)) {
        ClickControl(m_state.focus, QPoint(), false);
      } else {
        End(kEndByOk);
      }
      return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
      if (IsRadio(m_state.focus) && !alt) {
        const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
        const int offset = m_state.focus - IDC_CROP_1_0;
        // Wraps around the eight buttons: adding 7 modulo 8 is one back, so Up on IDC_CROP_1_0
        // (offset 0) moves to offset 7, IDC_CROP_1_7. Focus and check move together.
        const int next = (offset + (forward ? 1 : 7)) % 8;
        m_state.focus = m_state.checkedClass = IDC_CROP_1_0 + next;
        return;
      }
      // Arrows away from the radio buttons, or with Alt, go on to field editing below.
      break;
    case Qt::Key_Space:
      if (IsPushButton(m_state.focus) && !control && !alt) {
        ClickControl(m_state.focus, QPoint(), false);
        return;
      }
      if (IsRadio(m_state.focus) && !control && !alt) {
        m_state.checkedClass = m_state.focus;
        return;
      }
      break;
    default:
      break;
  }
  if (IsField(m_state.focus)) {
    EditKey(key, modifiers);
  }
}

void WindowModel::EditKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  FieldState& field = *Focused();
  const bool input = FocusIsInput();
  const bool shift = modifiers.testFlag(Qt::ShiftModifier);
  const bool control = modifiers.testFlag(Qt::ControlModifier);
  const int length = static_cast<int>(field.text.size());
  // Clamps into the text; with Shift the anchor stays, so the selection grows or shrinks from it.
  const auto moveTo = [&](int position) {
    field.cursor = std::clamp(position, 0, length);
    if (!shift) {
      field.anchor = field.cursor;
    }
  };
  const auto copy = [&] {
    // Without a selection the clipboard keeps what it had; copying works in the result fields too.
    if (field.HasSelection()) {
      m_state.clipboard =
          field.text.mid(field.SelectionStart(), field.SelectionEnd() - field.SelectionStart());
    }
  };
  const auto cut = [&] {
    if (input && field.HasSelection()) {
      copy();
      RemoveSelection(field);
    }
  };
  const auto paste = [&] {
    // With an empty clipboard but a selection, the paste still deletes the selection; with
    // neither, nothing changes.
    if (input && (!m_state.clipboard.isEmpty() || field.HasSelection())) {
      InsertText(m_state.clipboard);
    }
  };

  if (modifiers.testFlag(Qt::AltModifier)) {
    return;  // system keys: the field does nothing with them
  }
  if (control) {
    switch (key) {
      case Qt::Key_A:
        field.anchor = 0;
        field.cursor = length;
        return;
      case Qt::Key_C:
      case Qt::Key_Insert:
        copy();
        return;
      case Qt::Key_X:
        cut();
        return;
      case Qt::Key_V:
        paste();
        return;
      case Qt::Key_Left:
      case Qt::Key_Right:
        // A word at a time: where words end is the field's business.
        m_certainty = Certainty::CaretFromWindow;
        m_uncertainField = m_state.focus;
        return;
      case Qt::Key_Z:
      case Qt::Key_Y:
        // Undo and redo follow the field's own history.
        if (input) {
          m_certainty = Certainty::FieldFromWindow;
          m_uncertainField = m_state.focus;
        }
        return;
      default:
        return;
    }
  }
  switch (key) {
    // A selection does not stop the caret: it steps on from where it stands, over whole
    // characters as the user sees them ("ﾟ" joins the kana before it).
    case Qt::Key_Left:
      moveTo(PreviousCaretStop(field.text, field.cursor));
      return;
    case Qt::Key_Right:
      moveTo(NextCaretStop(field.text, field.cursor));
      return;
    case Qt::Key_Home:
      moveTo(0);
      return;
    case Qt::Key_End:
      moveTo(length);
      return;
    case Qt::Key_Backspace:
      if (input) {
        if (field.HasSelection()) {
          RemoveSelection(field);
        } else if (field.cursor > 0) {
          // Backspace removes one UTF-16 unit before the caret, while Delete below removes a whole
          // caret stop after it.
          field.text.remove(field.cursor - 1, 1);
          field.anchor = --field.cursor;
        }
      }
      return;
    case Qt::Key_Delete:
      if (shift) {
        cut();
      } else if (input) {
        if (field.HasSelection()) {
          RemoveSelection(field);
        } else {
          field.text.remove(field.cursor, NextCaretStop(field.text, field.cursor) - field.cursor);
        }
      }
      return;
    case Qt::Key_Insert:
      if (shift) {
        paste();
      }
      return;
    case Qt::Key_Space:
      if (input) {
        InsertText(QStringLiteral(" "));
      }
      return;
    default:
      return;
  }
}

int WindowModel::ControlAt(const QPoint& at) const {
  // Earlier controls lie above later ones; labels and frames let clicks through.
  for (const auto& [control, rect] : m_controls) {
    if (control != -1 && rect.contains(at)) {
      return control;
    }
  }
  return 0;
}

void WindowModel::Click(const QPoint& at, bool doubleClick) {
  const int control = ControlAt(at);
  if (control == 0) {
    return;
  }
  // Clicking the icon picture leaves the focus where it was, and a click on the already focused
  // control keeps its selection.
  if (control != IDC_AUTHOR_ICON && control != m_state.focus) {
    if (FieldState* left = Focused()) {
      left->anchor = left->cursor;
    }
    m_state.focus = control;
  }
  ClickControl(control, at, doubleClick);
}

void WindowModel::ClickControl(int control, const QPoint& at, bool doubleClick) {
  const int clicks = doubleClick ? 2 : 1;
  if (IsRadio(control)) {
    m_state.checkedClass = control;
    return;
  }
  if (IsField(control)) {
    // The caret a click leaves in a field depends on pixels, so the field is left to the window;
    // each double click is remembered with its point.
    m_uncertainField = control;
    if (doubleClick) {
      m_certainty = Certainty::SelectionFromWindow;
      m_doubleClicks.emplace_back(control, at);
      return;
    }
    const bool nearDoubleClick =
        std::any_of(m_doubleClicks.begin(), m_doubleClicks.end(), [&](const auto& earlier) {
          // Within 9 Manhattan pixels of an earlier double click in the same field: a double click
          // at (100, 50) then a click at (104, 53) gives 7, so the whole text may be selected.
          return earlier.first == control && (earlier.second - at).manhattanLength() < 10;
        });
    m_certainty =
        nearDoubleClick ? Certainty::CaretOrWholeTextFromWindow : Certainty::CaretFromWindow;
    return;
  }
  // A double click runs a button's action twice, but stops once the window has ended, so a double
  // click on the exit button ends it once.
  for (int click = 0; click < clicks && m_state.open; ++click) {
    switch (control) {
      case IDC_CONVERT:
        Convert();
        break;
      case IDC_CLEAR:
        SetText(m_state.fields[0], QString());
        SetText(m_state.fields[1], QString());
        break;
      case IDC_EXIT:
        End(kEndByOk);
        break;
      case IDC_AUTHOR_WEB:
        m_state.webRequests.emplace_back(kAuthorPageAddress);
        break;
      case IDC_AUTHOR_ICON:
        // A double click is a click and then a double-click notification, which changes
        // nothing.
        m_state.webRequests.emplace_back(kSecondPageAddress);
        return;
      default:
        return;
    }
  }
}

}  // namespace fokuro::testing
