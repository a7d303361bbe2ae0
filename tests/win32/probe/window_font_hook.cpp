// fokuro-probe-hook.dll: loaded by the system into the process of the window the probe asks
// about, for as long as the probe's hook is set.
#include "window_font_hook.h"

extern "C" __declspec(dllexport) LRESULT CALLBACK
    ReadWindowFont(int code, WPARAM wParam, LPARAM lParam) {
  static const UINT ask = RegisterWindowMessageW(window_font_hook::kAskMessage);
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && call->message == ask) {
    const std::wstring name = window_font_hook::SharedMemoryName(static_cast<DWORD>(call->wParam));
    if (const HANDLE shared = OpenFileMappingW(FILE_MAP_WRITE, FALSE, name.c_str())) {
      if (void* view = MapViewOfFile(shared, FILE_MAP_WRITE, 0, 0, 0)) {
        auto& answer = *static_cast<window_font_hook::Answer*>(view);
        const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(call->hwnd, WM_GETFONT, 0, 0));
        answer.found = font != nullptr &&
                       GetObjectW(font, sizeof answer.font, &answer.font) == sizeof answer.font;
        UnmapViewOfFile(view);
      }
      CloseHandle(shared);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
