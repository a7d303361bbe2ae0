// The plain values that cross the seam between the framework and a backend, in the
// framework's own names and numbers: a backend that hands one to its platform converts it,
// or checks at compile time that the platform's number is the same.
#pragma once

#include <cstdint>

namespace framework {

// A window as the backend that made it knows it; to everyone else only a token to hand back.
struct OpaqueWindow;
using WindowHandle = OpaqueWindow*;  // nullptr: no window

// An icon of the program's resources; shared, never released.
struct OpaqueIcon;
using IconHandle = const OpaqueIcon*;  // nullptr: no icon

struct Point {
  int x, y;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int cx, cy;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int left, top, right, bottom;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A check box's or radio button's state.
enum class Check : unsigned { Cleared = 0, Checked = 1 };

// The two pictures of a window's icon: the title bar's and the task switcher's.
enum class IconRole : int { Small = 0, Big = 1 };

// How a message box looks; flags, combined with |.
enum MessageStyle : unsigned {
  kPlainMessage = 0x0000,
  kWarningMessage = 0x0030,  // with the warning sign
  kMessageOnTop = 0x1000,    // kept above all other windows
};

// What the help engine is asked to show: the topic whose number comes with the request.
inline constexpr unsigned kHelpTopic = 1;

// The dialog's two commands that are no control's click.
enum class DialogCommand : unsigned { Ok = 1, Cancel = 2 };

// What the cursor looked like before a wait cursor; handed back to put it back.
using CursorToken = std::uintptr_t;

}  // namespace framework
