// The names and numbers the window code is written in: messages, notification codes,
// commands, the window and icon handles. They are the framework's own, the same on every
// platform; a backend never sees them (it speaks the seam's, seam/seam_types.h). A unit that
// also includes a platform header whose macros share these names includes this one first.
#pragma once

#include <cstdint>

#include "framework/seam/seam_types.h"

namespace framework {

using HWND = WindowHandle;
using HICON = IconHandle;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using BOOL = int;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Messages
inline constexpr unsigned WM_PAINT = 0x000F;
inline constexpr unsigned WM_CLOSE = 0x0010;
inline constexpr unsigned WM_CANCELMODE = 0x001F;
inline constexpr unsigned WM_ICONERASEBKGND = 0x0027;
inline constexpr unsigned WM_QUERYDRAGICON = 0x0037;
inline constexpr unsigned WM_HELP = 0x0053;
inline constexpr unsigned WM_INITDIALOG = 0x0110;
inline constexpr unsigned WM_COMMAND = 0x0111;
inline constexpr unsigned WM_SYSCOMMAND = 0x0112;
inline constexpr unsigned WM_COMMANDHELP = 0x0365;  // the framework's help-context request

// Notification codes of a click
inline constexpr unsigned BN_CLICKED = 0;
inline constexpr unsigned STN_CLICKED = 0;
inline constexpr unsigned STN_DBLCLK = 1;

// Commands
inline constexpr unsigned IDOK = static_cast<unsigned>(DialogCommand::Ok);
inline constexpr unsigned IDCANCEL = static_cast<unsigned>(DialogCommand::Cancel);
inline constexpr unsigned ID_HELP = 0xE146;  // 57670
inline constexpr unsigned kFirstApplicationCommand = 0x8000;
inline constexpr unsigned kLastApplicationCommand = 0xEFFF;

// System commands
inline constexpr unsigned SC_CLOSE = 0xF060;

// Button states
inline constexpr unsigned BST_UNCHECKED = static_cast<unsigned>(Check::Cleared);
inline constexpr unsigned BST_CHECKED = static_cast<unsigned>(Check::Checked);

// Help
inline constexpr unsigned HELP_CONTEXT = kHelpTopic;
inline constexpr std::uint32_t HID_BASE_RESOURCE = 0x20000;

// Message boxes
inline constexpr unsigned MB_OK = kPlainMessage;
inline constexpr unsigned MB_ICONEXCLAMATION = kWarningMessage;
inline constexpr unsigned MB_SYSTEMMODAL = kMessageOnTop;

constexpr WPARAM MAKEWPARAM(unsigned low, unsigned high) {
  return static_cast<WPARAM>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}
constexpr unsigned LOWORD(WPARAM value) {
  return static_cast<unsigned>(value & 0xFFFFu);
}
constexpr unsigned HIWORD(WPARAM value) {
  return static_cast<unsigned>((value >> 16) & 0xFFFFu);
}

}  // namespace framework
