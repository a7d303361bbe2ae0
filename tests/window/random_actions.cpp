/*
 * Builds Action values, prints them back as C++ that rebuilds them, and draws random ones from a
 * seeded SplitMix64. Each factory sets only the fields its kind uses and leaves the rest at their
 * defaults, so two actions built the same way compare equal under the defaulted operator==.
 * RandomAction rolls a number below 1000 to pick a kind, then hands off to helpers that pick keys,
 * typed characters, clipboard texts and click points. All of them draw from the one generator
 * passed in, so a seed fixes the whole sequence. PrintTo and PrintSequence turn a sequence into
 * initializer text a test can paste.
 */
#include "random_actions.h"

#include <QRect>

#include <array>
#include <iomanip>
#include <string_view>

namespace fokuro::testing {

Action Action::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  Action action;
  action.kind = Kind::Key;
  action.key = key;
  action.modifiers = modifiers;
  return action;
}

Action Action::TypeChar(QChar character) {
  Action action;
  action.kind = Kind::Type;
  action.text = QString(character);
  return action;
}

// Maps the letter to both the key and the control character it types: for 'c', Key_A + 2 gives
// Key_C and the text is the single unit 3. The letter must be lowercase 'a' to 'z' for both
// mappings to hold, and PrintTo reverses the second one to print the letter back.
Action Action::Control(char letter) {
  Action action;
  action.kind = Kind::ControlChar;
  action.key = static_cast<Qt::Key>(Qt::Key_A + (letter - 'a'));
  action.modifiers = Qt::ControlModifier;
  action.text = QString(QChar(letter - 'a' + 1));
  return action;
}

Action Action::Commit(const QString& text) {
  Action action;
  action.kind = Kind::InputMethod;
  action.text = text;
  return action;
}

// Coordinates are pixels of the client area, the same space RandomClickPoint draws from.
Action Action::ClickAt(int x, int y) {
  Action action;
  action.kind = Kind::Click;
  action.at = QPoint(x, y);
  return action;
}

Action Action::DoubleClickAt(int x, int y) {
  Action action;
  action.kind = Kind::DoubleClick;
  action.at = QPoint(x, y);
  return action;
}

Action Action::Clipboard(const QString& text) {
  Action action;
  action.kind = Kind::SetClipboard;
  action.text = text;
  return action;
}

Action Action::MinimizeAndRestore() {
  Action action;
  action.kind = Kind::MinimizeRestore;
  return action;
}

Action Action::CloseWindow() {
  Action action;
  action.kind = Kind::CloseBox;
  return action;
}

namespace {

// Pairs a key with the spelling of its enumerator, so printed actions compile as written.
struct KeyName {
  Qt::Key key;
  const char* name;
};

// Every key that RandomKey and RandomEnding pass to Press is listed here, so generated sequences
// print by name; any other key falls back to a hex cast in PrintKey.
constexpr std::array kKeyNames{
    KeyName{Qt::Key_Tab, "Qt::Key_Tab"},
    KeyName{Qt::Key_Backtab, "Qt::Key_Backtab"},
    KeyName{Qt::Key_Return, "Qt::Key_Return"},
    KeyName{Qt::Key_Enter, "Qt::Key_Enter"},
    KeyName{Qt::Key_Escape, "Qt::Key_Escape"},
    KeyName{Qt::Key_F1, "Qt::Key_F1"},
    KeyName{Qt::Key_F4, "Qt::Key_F4"},
    KeyName{Qt::Key_Up, "Qt::Key_Up"},
    KeyName{Qt::Key_Down, "Qt::Key_Down"},
    KeyName{Qt::Key_Left, "Qt::Key_Left"},
    KeyName{Qt::Key_Right, "Qt::Key_Right"},
    KeyName{Qt::Key_Home, "Qt::Key_Home"},
    KeyName{Qt::Key_End, "Qt::Key_End"},
    KeyName{Qt::Key_Space, "Qt::Key_Space"},
    KeyName{Qt::Key_Backspace, "Qt::Key_Backspace"},
    KeyName{Qt::Key_Delete, "Qt::Key_Delete"},
    KeyName{Qt::Key_Insert, "Qt::Key_Insert"},
    KeyName{Qt::Key_A, "Qt::Key_A"},
    KeyName{Qt::Key_C, "Qt::Key_C"},
    KeyName{Qt::Key_V, "Qt::Key_V"},
    KeyName{Qt::Key_X, "Qt::Key_X"},
};

// Linear search of the table; on a miss it prints a cast from the hex value and switches the
// stream back to decimal so later numbers print normally.
void PrintKey(Qt::Key key, std::ostream& out) {
  for (const KeyName& name : kKeyNames) {
    if (name.key == key) {
      out << name.name;
      return;
    }
  }
  out << "Qt::Key(0x" << std::hex << static_cast<int>(key) << std::dec << ")";
}

// Joins the set flags with " | " in the fixed order Shift, Control, Alt, so Shift with Control
// prints Qt::ShiftModifier | Qt::ControlModifier, a valid expression for the flags type. Only
// these three flags are named.
void PrintModifiers(Qt::KeyboardModifiers modifiers, std::ostream& out) {
  if (modifiers == Qt::NoModifier) {
    out << "Qt::NoModifier";
    return;
  }
  const char* separator = "";
  for (const auto& [flag, name] : {std::pair{Qt::ShiftModifier, "Qt::ShiftModifier"},
                                   std::pair{Qt::ControlModifier, "Qt::ControlModifier"},
                                   std::pair{Qt::AltModifier, "Qt::AltModifier"}}) {
    if (modifiers.testFlag(flag)) {
      out << separator << name;
      separator = " | ";
    }
  }
}

// As a C++ UTF-16 literal with every non-ASCII or unprintable unit escaped.
void PrintText(const QString& text, std::ostream& out) {
  // A text of more than 64 units that repeats one unit, like the long digit runs
  // RandomClipboardText makes, prints as the QString(count, QChar) constructor instead of a huge
  // literal. The size test comes first, so front() is never reached on an empty text.
  if (text.size() > 64 && text.count(text.front()) == text.size()) {
    out << "QString(" << text.size() << ", QChar(0x" << std::hex
        << static_cast<int>(text.front().unicode()) << std::dec << "))";
    return;
  }
  out << "QString::fromUtf16(u\"";
  for (const QChar unit : text) {
    const char16_t c = unit.unicode();
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
      out << static_cast<char>(c);
    } else {
      out << "\\u" << std::hex << std::setw(4) << std::setfill('0') << static_cast<int>(c)
          << std::dec << std::setfill(' ');
    }
  }
  out << "\")";
}

}  // namespace

// Each case prints the factory call that builds an equal Action. Type prints its one unit in hex;
// ControlChar recovers the letter from the control character, 3 giving 'a' + 3 - 1, which is 'c'.
// Modifiers are printed only when set, matching Press's default argument.
void PrintTo(const Action& action, std::ostream* out) {
  switch (action.kind) {
    case Action::Kind::Key:
      *out << "Action::Press(";
      PrintKey(action.key, *out);
      if (action.modifiers != Qt::NoModifier) {
        *out << ", ";
        PrintModifiers(action.modifiers, *out);
      }
      *out << ")";
      return;
    case Action::Kind::Type:
      *out << "Action::TypeChar(QChar(0x" << std::hex << static_cast<int>(action.text[0].unicode())
           << std::dec << "))";
      return;
    case Action::Kind::ControlChar:
      *out << "Action::Control('" << static_cast<char>('a' + action.text[0].unicode() - 1) << "')";
      return;
    case Action::Kind::InputMethod:
      *out << "Action::Commit(";
      PrintText(action.text, *out);
      *out << ")";
      return;
    case Action::Kind::Click:
      *out << "Action::ClickAt(" << action.at.x() << ", " << action.at.y() << ")";
      return;
    case Action::Kind::DoubleClick:
      *out << "Action::DoubleClickAt(" << action.at.x() << ", " << action.at.y() << ")";
      return;
    case Action::Kind::SetClipboard:
      *out << "Action::Clipboard(";
      PrintText(action.text, *out);
      *out << ")";
      return;
    case Action::Kind::MinimizeRestore:
      *out << "Action::MinimizeAndRestore()";
      return;
    case Action::Kind::CloseBox:
      *out << "Action::CloseWindow()";
      return;
  }
}

// Writes a braced list with one action per indented line and a trailing comma, ready to initialize
// a std::vector<Action>. The note is called only when one was given, and an empty answer adds no
// comment to that line.
void PrintSequence(const std::vector<Action>& actions, std::ostream& out,
                   const std::function<std::string(const Action&)>& note) {
  out << "{\n";
  for (const Action& action : actions) {
    out << "    ";
    PrintTo(action, &out);
    out << ",";
    if (note) {
      if (const std::string text = note(action); !text.empty()) {
        out << "  // " << text;
      }
    }
    out << "\n";
  }
  out << "}";
}

// Adds a fixed odd constant to the state and scrambles a copy with xor-shifts and multiplications;
// the output depends on the state alone, so equal seeds give equal streams.
std::uint64_t SplitMix64::Next() {
  std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Treats the top 32 bits as a fraction of 2^32 and multiplies by the bound: top bits 0x80000000
// with bound 10 give 5. Bounds of 0 and 1 both always yield 0.
std::uint32_t SplitMix64::Below(std::size_t bound) {
  // The top 32 bits, scaled: the bias is far below anything a test could notice.
  return static_cast<std::uint32_t>(((Next() >> 32) * bound) >> 32);
}

namespace {

// Non-ASCII units that typing and short clipboard texts pick one at a time.
constexpr std::u16string_view kFullWidth =
    u"０１２３４５６７８９－＋．　ｍｍ広角側望遠単焦点ｱﾌﾟﾘ　";
// The digits appear four times over, so 40 of the 46 picks here are digits and the rest are space,
// sign, point or m.
constexpr std::string_view kLikelyAscii = "0123456789012345678901234567890123456789 -+.mm";
// Texts committed as if by an input method, mixing full-width and plain forms.
constexpr std::array<std::u16string_view, 8> kCommits{u"２８", u"３５ｍｍ", u"広角", u"１８－５５",
                                                      u"　",   u"ｍｍ変換", u"28",   u"５０．０"};
// Clipboard texts that probe parsing: empty, signed, one past the largest 32-bit int, leading
// space, line breaks and tabs.
constexpr std::array<std::u16string_view, 10> kClipboards{
    u"",    u"28",   u"-17",  u"2147483648", u" 35mm",
    u"3.5", u"２８", u"1\n2", u"\t50\r\n",   u"99999999999"};

// Three sources with equal odds: any printable ASCII unit, since Below(0x5F) spans 0x20 to 0x7E;
// the digit-heavy list; or the full-width list.
QChar RandomTypedChar(SplitMix64& random) {
  switch (random.Below(3)) {
    case 0:
      return QChar(static_cast<char16_t>(0x20 + random.Below(0x7F - 0x20)));
    case 1:
      return QChar(kLikelyAscii[random.Below(kLikelyAscii.size())]);
    default:
      return QChar(kFullWidth[random.Below(kFullWidth.size())]);
  }
}

// One time in 40, a single digit repeated 32,000 to 39,999 times. Otherwise half the time a listed
// text, and else 0 to 11 typed characters, so an empty text can come from either of the last two.
QString RandomClipboardText(SplitMix64& random) {
  if (random.Below(40) == 0) {
    // Near and past the fields' bound of 32,767 characters.
    const auto length = static_cast<int>(32000 + random.Below(8000));
    return QString(length, QChar(static_cast<char16_t>('0' + random.Below(10))));
  }
  if (random.Below(2) == 0) {
    const std::u16string_view text = kClipboards[random.Below(kClipboards.size())];
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  }
  QString text;
  const std::uint32_t length = random.Below(12);
  for (std::uint32_t i = 0; i < length; ++i) {
    text += RandomTypedChar(random);
  }
  return text;
}

// Below keeps x within left to left + width - 1, and likewise y; an empty rectangle yields its
// top-left corner.
QPoint RandomPointIn(SplitMix64& random, const QRect& rect) {
  return {rect.left() + static_cast<int>(random.Below(static_cast<std::uint32_t>(rect.width()))),
          rect.top() + static_cast<int>(random.Below(static_cast<std::uint32_t>(rect.height())))};
}

// Falls back to the whole client area one time in four, or always when no control rectangles are
// known. Otherwise it picks a control and hits its centre a third of the time, anywhere inside it
// the rest. clientSize carries width and height in a QPoint.
QPoint RandomClickPoint(SplitMix64& random, const ClickTargets& targets) {
  if (random.Below(4) == 0 || targets.controls.empty()) {
    return RandomPointIn(
        random, QRect(QPoint(0, 0), QSize(targets.clientSize.x(), targets.clientSize.y())));
  }
  const QRect& rect = targets.controls[random.Below(targets.controls.size())].second;
  return random.Below(3) == 0 ? rect.center() : RandomPointIn(random, rect);
}

constexpr std::array kEditKeys{Qt::Key_Left, Qt::Key_Right,     Qt::Key_Home,
                               Qt::Key_End,  Qt::Key_Backspace, Qt::Key_Delete,
                               Qt::Key_Up,   Qt::Key_Down,      Qt::Key_Space};

// Sixteen equal slots. Tab takes two, the editing keys three with Shift one time in four, and slot
// 15 alone falls to the default Space. Slot 13 sends Ctrl+letter as a control character instead of
// a plain key press.
Action RandomKey(SplitMix64& random) {
  switch (random.Below(16)) {
    case 0:
    case 1:
      return Action::Press(Qt::Key_Tab);
    case 2:
      return Action::Press(Qt::Key_Backtab, Qt::ShiftModifier);
    case 3:
    case 4:
    case 5: {
      const Qt::Key key = kEditKeys[random.Below(kEditKeys.size())];
      return Action::Press(key, random.Below(4) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
    }
    case 6:
      return Action::Press(Qt::Key_A, Qt::ControlModifier);
    case 7:
      return Action::Press(Qt::Key_C, Qt::ControlModifier);
    case 8:
      return Action::Press(Qt::Key_X, Qt::ControlModifier);
    case 9:
      return Action::Press(Qt::Key_V, Qt::ControlModifier);
    case 10: {
      constexpr std::array kOther{std::pair{Qt::Key_Insert, Qt::ShiftModifier},
                                  std::pair{Qt::Key_Insert, Qt::ControlModifier},
                                  std::pair{Qt::Key_Delete, Qt::ShiftModifier}};
      const auto& [key, modifiers] = kOther[random.Below(kOther.size())];
      return Action::Press(key, modifiers);
    }
    case 11: {
      constexpr std::array kF1Modifiers{
          Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier)};
      return Action::Press(Qt::Key_F1, kF1Modifiers[random.Below(kF1Modifiers.size())]);
    }
    case 12: {
      constexpr std::array kArrows{Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
      constexpr std::array kArrowModifiers{
          Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::NoModifier),
          Qt::KeyboardModifiers(Qt::AltModifier), Qt::KeyboardModifiers(Qt::ControlModifier)};
      return Action::Press(kArrows[random.Below(kArrows.size())],
                           kArrowModifiers[random.Below(kArrowModifiers.size())]);
    }
    case 13:
      return Action::Control(static_cast<char>('a' + random.Below(26)));
    case 14:
      return Action::Press(Qt::Key_F4);
    default:
      return Action::Press(Qt::Key_Space);
  }
}

// The inputs that end the window, rare so that a window lives for a while.
Action RandomEnding(SplitMix64& random) {
  // A fifth each for Return or Enter, Escape, Alt+F4, the close box and Shift+Return.
  switch (random.Below(5)) {
    case 0:
      return Action::Press(random.Below(2) == 0 ? Qt::Key_Return : Qt::Key_Enter);
    case 1:
      return Action::Press(Qt::Key_Escape);
    case 2:
      return Action::Press(Qt::Key_F4, Qt::AltModifier);
    case 3:
      return Action::CloseWindow();
    default:
      return Action::Press(Qt::Key_Return, Qt::ShiftModifier);
  }
}

}  // namespace

// Out of 1000: 300 typed characters, 30 commits, 270 keys, 200 clicks, 50 double clicks, 30
// clipboard texts, 5 minimize-and-restore and 5 endings; the last 110 add 60 digits and 50 more
// keys.
Action RandomAction(SplitMix64& random, const ClickTargets& targets) {
  const std::uint32_t roll = random.Below(1000);
  if (roll < 300) {
    return Action::TypeChar(RandomTypedChar(random));
  }
  if (roll < 330) {
    const std::u16string_view text = kCommits[random.Below(kCommits.size())];
    return Action::Commit(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
  }
  if (roll < 600) {
    return RandomKey(random);
  }
  if (roll < 800) {
    const QPoint at = RandomClickPoint(random, targets);
    return Action::ClickAt(at.x(), at.y());
  }
  if (roll < 850) {
    const QPoint at = RandomClickPoint(random, targets);
    return Action::DoubleClickAt(at.x(), at.y());
  }
  if (roll < 880) {
    return Action::Clipboard(RandomClipboardText(random));
  }
  if (roll < 885) {
    return Action::MinimizeAndRestore();
  }
  if (roll < 890) {
    return RandomEnding(random);
  }
  // A second helping of the keys that matter most: Tab, typing digits, convert and clear.
  if (roll < 950) {
    return Action::TypeChar(QChar(static_cast<char16_t>('0' + random.Below(10))));
  }
  return RandomKey(random);
}

}  // namespace fokuro::testing
