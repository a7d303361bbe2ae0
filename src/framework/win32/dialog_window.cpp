#include "framework/win32/dialog_window.h"

#include "framework/win32/handles.h"
#include "framework/win32/seam_values.h"

namespace framework::win32 {
namespace {

bool ModifierHeld() {
  return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
}

// Asks the framework about the window, or tells it an event; the window code's exception
// waits for the modal loop, as it must not unwind through the system's frames.
template <typename Question>
INT_PTR Ask(DialogWindow& record, Question question) {
  try {
    return question(*record.events);
  } catch (...) {
    if (!record.failure) {
      record.failure = std::current_exception();
    }
    record.endRequested = true;
    PostMessageW(nullptr, WM_NULL, 0, 0);
    return 0;
  }
}

template <typename Event>
void Tell(DialogWindow& record, Event event) {
  Ask(record, [&event](WindowEvents& to) -> INT_PTR {
    event(to);
    return 0;
  });
}

bool IsNotifyingPicture(const DialogWindow& record, unsigned control) {
  for (const ControlTemplate& described : record.dialog->controls) {
    if (described.id == static_cast<int>(control)) {
      return described.kind == ControlKind::IconPicture && described.Has(kNotify);
    }
  }
  return false;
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
    record->events->Attach(HandleOf(window));
    // TRUE: the dialog manager puts the focus into the first tab stop.
    return Ask(*record, [](WindowEvents& to) -> INT_PTR { return to.Initialize() ? TRUE : FALSE; });
  }
  DialogWindow* record = RecordOf(window);
  if (record == nullptr || record->events == nullptr) {
    return FALSE;
  }
  switch (message) {
    case WM_COMMAND: {
      const unsigned id = LOWORD(wParam);
      const unsigned code = HIWORD(wParam);
      if (lParam == 0) {
        // Commands: Enter and Escape through the dialog manager.
        if (id != IDOK && id != IDCANCEL) {
          return FALSE;
        }
        KeepTemplateTabStops(window);
        Tell(*record, [id](WindowEvents& to) { to.CommandChosen(static_cast<DialogCommand>(id)); });
        return TRUE;
      }
      if (code == BN_CLICKED) {
        KeepTemplateTabStops(window);
        MarkClickedButtonAsDefault(window, reinterpret_cast<HWND>(lParam));
        Tell(*record, [id](WindowEvents& to) { to.ControlClicked(static_cast<int>(id)); });
        return TRUE;
      }
      if (code == STN_DBLCLK && IsNotifyingPicture(*record, id)) {
        Tell(*record, [id](WindowEvents& to) { to.ControlDoubleClicked(static_cast<int>(id)); });
        return TRUE;
      }
      return FALSE;  // no other notification is told
    }
    case WM_SYSCOMMAND:
      // The framework turns close into the cancel command; the rest is the system's.
      if ((wParam & 0xFFF0) != SC_CLOSE) {
        return FALSE;
      }
      Tell(*record, [](WindowEvents& to) { to.CloseAsked(); });
      return TRUE;
    case WM_CLOSE:
      Tell(*record, [](WindowEvents& to) { to.CloseAsked(); });
      return TRUE;
    case WM_HELP:
      // F1 with Shift, Ctrl or Alt asks for nothing.
      if (!ModifierHeld()) {
        Tell(*record, [](WindowEvents& to) { to.HelpAsked(); });
      }
      return TRUE;
    case WM_PAINT:
      if (!IsIconic(window)) {
        Tell(*record, [](WindowEvents& to) { to.Paint(); });
        return FALSE;  // the dialog manager paints the face and the controls
      } else {
        PAINTSTRUCT paint;
        record->paintDc = BeginPaint(window, &paint);
        Tell(*record, [](WindowEvents& to) { to.Paint(); });
        record->paintDc = nullptr;
        EndPaint(window, &paint);
        return TRUE;
      }
    case WM_QUERYDRAGICON:
      // One of the messages whose answer is the procedure's own result.
      return Ask(*record, [](WindowEvents& to) {
        return reinterpret_cast<INT_PTR>(SystemIcon(to.DragIcon()));
      });
    default:
      return FALSE;
  }
}

}  // namespace framework::win32
