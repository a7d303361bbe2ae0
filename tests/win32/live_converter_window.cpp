// The framework's headers before <windows.h>, whose macros share its names.
#include "ui/converter_dlg.h"

#include "live_converter_window.h"

#include <cstdlib>

#include "framework/win32/handles.h"

namespace fokuro::testing {
namespace {

struct Run {
  CConverterDlg* dialog = nullptr;
  const std::function<void(HWND)>* whileShown = nullptr;
  bool shown = false;
};
Run gRun;

void CALLBACK RunWhenShown(HWND, UINT, UINT_PTR timer, DWORD) {
  CConverterDlg* dialog = gRun.dialog;
  if (dialog == nullptr || dialog->m_hWnd == nullptr ||
      !IsWindowVisible(framework::win32::SystemWindow(dialog->m_hWnd))) {
    return;  // again at the next tick
  }
  KillTimer(nullptr, timer);
  const HWND window = framework::win32::SystemWindow(dialog->m_hWnd);
  gRun.shown = true;
  Settle(window);
  (*gRun.whileShown)(window);
  if (dialog->m_hWnd != nullptr) {
    dialog->EndDialog(IDCANCEL);
  }
}

void CALLBACK EndLeftOpen(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (gRun.dialog != nullptr && gRun.dialog->m_hWnd != nullptr && !gRun.shown) {
    gRun.dialog->EndDialog(IDCANCEL);
  }
}

}  // namespace

bool WithConverterWindow(const std::function<void(HWND)>& whileShown) {
  CConverterDlg dialog;
  gRun = Run{&dialog, &whileShown, false};
  const UINT_PTR start = SetTimer(nullptr, 0, 10, &RunWhenShown);
  const UINT_PTR watchdog = SetTimer(nullptr, 0, 20000, &EndLeftOpen);
  dialog.DoModal();
  KillTimer(nullptr, start);
  KillTimer(nullptr, watchdog);
  const bool shown = gRun.shown;
  gRun = Run{};
  return shown;
}

void Settle(HWND window) {
  const DWORD deadline = GetTickCount() + 3000;
  int quietRounds = 0;
  while (quietRounds < 5 && GetTickCount() < deadline) {
    MSG message;
    bool any = false;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      any = true;
      if (!IsWindow(window) || !IsDialogMessageW(window, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
    quietRounds = any ? 0 : quietRounds + 1;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

int SystemDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

int ExpectedDpi() {
  const char* asked = std::getenv("FOKURO_EXPECTED_DPI");
  return asked != nullptr ? std::atoi(asked) : 96;
}

}  // namespace fokuro::testing
