// What a user can do to the main window, as plain values: generated from a seed, replayed on
// a window and printed as C++ that a regression test can paste.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace fokuro::testing {

struct Action {
  enum class Kind {
    Key,              // a key with modifiers, sent where the keyboard focus is
    Type,             // one character typed on the keyboard: ASCII or full width
    ControlChar,      // Ctrl+letter, which the keyboard delivers with a control character
    InputMethod,      // a text committed by the input method, as Japanese is typed
    Click,            // a left click at a point of the client area
    DoubleClick,      // a left double click there
    SetClipboard,     // another program puts a text on the clipboard
    MinimizeRestore,  // something minimizes the window and the user restores it
    CloseBox,         // the close box on the title bar
  };
  Kind kind = Kind::Key;
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  QString text;  // Type, ControlChar, InputMethod, SetClipboard
  QPoint at;     // Click, DoubleClick

  static Action Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  static Action TypeChar(QChar character);
  static Action Control(char letter);  // 'a' to 'z'
  static Action Commit(const QString& text);
  static Action ClickAt(int x, int y);
  static Action DoubleClickAt(int x, int y);
  static Action Clipboard(const QString& text);
  static Action MinimizeAndRestore();
  static Action CloseWindow();

  friend bool operator==(const Action&, const Action&) = default;
};

// As C++ that builds the same action, e.g. Action::Press(Qt::Key_Tab, Qt::ShiftModifier).
void PrintTo(const Action& action, std::ostream* out);
// One action a line; `note`, when given, adds a comment to each line (empty for none).
void PrintSequence(const std::vector<Action>& actions, std::ostream& out,
                   const std::function<std::string(const Action&)>& note = {});

// A small, fully specified generator: the same seed gives the same actions everywhere.
class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : m_state(seed) {}
  std::uint64_t Next();
  // Uniform in [0, bound).
  std::uint32_t Below(std::size_t bound);

 private:
  std::uint64_t m_state;
};

// Where clicks may land: the client area and the rectangles of every control in it.
struct ClickTargets {
  QPoint clientSize;
  std::vector<std::pair<int, QRect>> controls;  // control number (or -1) and rectangle
};

// One user action, drawn over the whole window: keys, typing, clicks anywhere.
Action RandomAction(SplitMix64& random, const ClickTargets& targets);

}  // namespace fokuro::testing
