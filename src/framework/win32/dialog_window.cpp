#include "framework/win32/dialog_window.h"

#include "framework/wnd.h"

namespace framework::win32 {
namespace {

bool ModifierHeld() {
  return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
}

// Runs a handler of the framework's window; its exception waits for the modal loop, as it
// must not unwind through the system's frames.
template <typename Call>
LRESULT Deliver(DialogWindow& record, Call call) {
  try {
    return call();
  } catch (...) {
    if (!record.failure) {
      record.failure = std::current_exception();
    }
    record.endRequested = true;
    PostMessageW(nullptr, WM_NULL, 0, 0);
    return 0;
  }
}

}  // namespace

DialogWindow* RecordOf(HWND window) {
  if (window == nullptr) {
    return nullptr;
  }
  return reinterpret_cast<DialogWindow*>(GetWindowLongPtrW(window, DWLP_USER));
}

void KeepTemplateTabStops(HWND window) {
  const DialogWindow* record = RecordOf(window);
  if (record == nullptr || record->dialog == nullptr) {
    return;
  }
  for (const ControlTemplate& control : record->dialog->controls) {
    if (control.kind != ControlKind::AutoRadioButton) {
      continue;
    }
    const HWND item = GetDlgItem(window, control.id);
    const LONG_PTR style = GetWindowLongPtrW(item, GWL_STYLE);
    const LONG_PTR kept = control.Has(kTabStop) ? style | WS_TABSTOP : style & ~WS_TABSTOP;
    if (item != nullptr && kept != style) {
      SetWindowLongPtrW(item, GWL_STYLE, kept);
    }
  }
}

// A push button that took the focus by a click answers Enter, as one reached by Tab does:
// the dialog manager gives it the default-button mark. Wine gives the mark only on Tab.
void MarkClickedButtonAsDefault(HWND window, HWND control) {
  if (control == nullptr || GetFocus() != control ||
      (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON) == 0) {
    return;
  }
  SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

// Answers TRUE where the framework took the message, FALSE where the dialog manager's own
// handling must still run.
INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* record = reinterpret_cast<DialogWindow*>(lParam);
    SetWindowLongPtrW(window, DWLP_USER, lParam);
    record->owner->m_hWnd = window;
    // Non-zero: the dialog manager puts the focus into the first tab stop.
    return Deliver(*record, [&] { return record->owner->SendMessage(WM_INITDIALOG); }) != 0;
  }
  DialogWindow* record = RecordOf(window);
  if (record == nullptr || record->owner == nullptr) {
    return FALSE;
  }
  CWnd& owner = *record->owner;
  switch (message) {
    case WM_COMMAND:
      // Commands (lParam 0: Enter, Escape) and clicks; no other notification has an entry.
      if (lParam == 0 || HIWORD(wParam) == BN_CLICKED) {
        KeepTemplateTabStops(window);
        MarkClickedButtonAsDefault(window, reinterpret_cast<HWND>(lParam));
        Deliver(*record, [&] { return owner.SendMessage(WM_COMMAND, wParam, lParam); });
        return TRUE;
      }
      return FALSE;
    case WM_SYSCOMMAND:
      Deliver(*record, [&] { return owner.SendMessage(WM_SYSCOMMAND, wParam, lParam); });
      // The framework turns close into the cancel command; the rest is the system's.
      return (wParam & 0xFFF0) == SC_CLOSE;
    case WM_CLOSE:
      Deliver(*record, [&] { return owner.SendMessage(WM_CLOSE); });
      return TRUE;
    case WM_HELP:
      // F1 with Shift, Ctrl or Alt asks for nothing.
      if (!ModifierHeld()) {
        Deliver(*record, [&] { return owner.SendMessage(WM_HELP, wParam, lParam); });
      }
      return TRUE;
    case WM_PAINT:
      if (!IsIconic(window)) {
        Deliver(*record, [&] { return owner.SendMessage(WM_PAINT); });
        return FALSE;  // the dialog manager paints the face and the controls
      } else {
        PAINTSTRUCT paint;
        record->paintDc = BeginPaint(window, &paint);
        Deliver(*record, [&] { return owner.SendMessage(WM_PAINT); });
        record->paintDc = nullptr;
        EndPaint(window, &paint);
        return TRUE;
      }
    case WM_QUERYDRAGICON: {
      const LRESULT icon =
          Deliver(*record, [&] { return owner.SendMessage(WM_QUERYDRAGICON, wParam, lParam); });
      return icon;  // one of the messages whose answer is the procedure's own result
    }
    default:
      return FALSE;
  }
}

}  // namespace framework::win32
