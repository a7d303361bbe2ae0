// What a user can see of the main window, and how each action changes it, written from the
// window's rules alone. The random tester runs the same actions on the real window and on
// this model and compares them after every step.
#pragma once

#include <QRect>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "random_actions.h"

namespace fokuro::testing {

// One line of text with its caret and the selection's other end.
struct FieldState {
  QString text;
  int cursor = 0;
  int anchor = 0;

  int SelectionStart() const { return std::min(cursor, anchor); }
  int SelectionEnd() const { return std::max(cursor, anchor); }
  bool HasSelection() const { return cursor != anchor; }
  friend bool operator==(const FieldState&, const FieldState&) = default;
};

// The four fields in control-number order: wide input, tele input, wide result, tele result.
inline constexpr std::array<int, 4> kFieldControls{3010, 3011, 4016, 4017};

struct ObservedWindow {
  int checkedClass = 0;  // 0 when none or more than one is checked
  int checkedCount = 0;
  std::array<FieldState, 4> fields;
  int focus = 0;
  bool open = true;
  bool minimized = false;
  std::vector<std::string> webRequests;
  int helpRequests = 0;
  QString clipboard;
  int messageBoxes = 0;

  friend bool operator==(const ObservedWindow&, const ObservedWindow&) = default;
};

// How sure the model is of a field after an action: the caret a mouse click leaves, the
// word a double click selects and the text an undo brings back depend on pixels and history
// that the model does not follow; the tester then takes them from the window, and checks that
// nothing else moved.
// A click where a double click just was may be the toolkit's triple click, which selects the
// whole text; the tester runs far faster than a hand, so "just" covers the whole run.
enum class Certainty {
  Exact,
  CaretFromWindow,
  CaretOrWholeTextFromWindow,
  SelectionFromWindow,
  FieldFromWindow
};

class WindowModel {
 public:
  // controls: every control's number (-1 for the unnumbered ones) and rectangle, in the
  // window's template order, for deciding what a click lands on.
  explicit WindowModel(std::vector<std::pair<int, QRect>> controls);

  const ObservedWindow& State() const { return m_state; }
  std::optional<int> EndCode() const { return m_endCode; }
  // The field whose caret, selection or text the last action left to the window, if any.
  Certainty LastCertainty() const { return m_certainty; }
  int UncertainField() const { return m_uncertainField; }

  void Apply(const Action& action);
  // The control a click at `at` lands on, 0 for none (labels, frames, empty space).
  int ControlAt(const QPoint& at) const;
  // Takes over what the window shows for the field named by UncertainField().
  void Adopt(const FieldState& field);

  static constexpr int kInputLimit = 32767;

 private:
  void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers);
  void EditKey(Qt::Key key, Qt::KeyboardModifiers modifiers);
  void InsertText(const QString& text);
  void Click(const QPoint& at, bool doubleClick);
  void ClickControl(int control, const QPoint& at, bool doubleClick);
  void MoveFocusByTab(bool backward);
  void End(int code);
  void Convert();
  FieldState* Focused();
  bool FocusIsInput() const;

  std::vector<std::pair<int, QRect>> m_controls;
  ObservedWindow m_state;
  std::optional<int> m_endCode;
  std::vector<std::pair<int, QPoint>> m_doubleClicks;  // field and point of each double click
  Certainty m_certainty = Certainty::Exact;
  int m_uncertainField = 0;
};

}  // namespace fokuro::testing
