// What the probe and its hook library share to read a window's font inside the window's own
// process: a window's font handle means nothing elsewhere (Wine answers WM_GETFONT from another
// process with nothing), so the hook reads it on the window's thread and leaves the font's
// description in memory the probe made.
#pragma once

#include <windows.h>

#include <string>

namespace window_font_hook {

// The message the hook answers; its wParam is the asking process, which names the memory.
inline constexpr wchar_t kAskMessage[] = L"fokuro-probe-window-font";
inline constexpr char kHookProcedure[] = "ReadWindowFont";

struct Answer {
  BOOL found;
  LOGFONTW font;
};

inline std::wstring SharedMemoryName(DWORD askingProcess) {
  return L"Local\\fokuro-probe-window-font-" + std::to_wstring(askingProcess);
}

}  // namespace window_font_hook
