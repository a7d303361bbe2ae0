/*
 * Implements the seam's Backend over Win32. Each window is a dialog the system builds from a
 * DialogResource template with CreateDialogIndirectParamW, and each carries a heap DialogWindow
 * record that DialogProcedure is given and RecordOf finds again. Most methods turn the seam's
 * handle into an HWND, make one system call, and convert rectangles and UTF-8/UTF-16 text at the
 * edge. The record holds the state that creation, the loop and painting share: endRequested stops
 * RunModalLoop, paintDc is the only device DrawIcon draws on, and failure carries an exception
 * back to the caller, who rethrows it.
 */
#include "framework/win32/win32_backend.h"

#include <windows.h>
// After <windows.h>, which it needs.
#include <shellapi.h>

#include <memory>
#include <utility>
#include <vector>

#include "framework/win32/dialog_resource.h"
#include "framework/win32/dialog_window.h"
#include "framework/win32/handles.h"
#include "framework/win32/module_names.h"
#include "framework/win32/seam_values.h"
#include "framework/win32/system_library.h"
#include "framework/win32/wide_text.h"

namespace framework::win32 {
namespace {

HWND Control(HWND window, int control) {
  return GetDlgItem(window, control);
}

HINSTANCE Instance(void* module) {
  return static_cast<HINSTANCE>(module);
}

// The four edges are copied in order; no width or height is computed.
Rect FromRECT(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

}  // namespace

// The executable's own module, whose resources hold the dialogs and icons.
Win32Backend::Win32Backend() : m_instance(GetModuleHandleW(nullptr)) {}

ProgramNames Win32Backend::ModuleNames() const {
  return Win32ModuleNames();
}

IconHandle Win32Backend::LoadProgramIcon(unsigned id) {
  return HandleOf(::LoadIconW(Instance(m_instance), MAKEINTRESOURCEW(id)));
}

WindowHandle Win32Backend::CreateDialogWindow(const DialogTemplate& dialog, WindowEvents& events) {
  // The description was compiled into dialog resource `dialog.id`; the system builds from it.
  auto record = std::make_unique<DialogWindow>();
  record->events = &events;
  record->dialog = &dialog;
  // No template means no window, handled like a failed creation.
  const DialogResource resource(Instance(m_instance), dialog);
  const HWND window =
      resource.Template() == nullptr
          ? nullptr
          : CreateDialogIndirectParamW(Instance(m_instance), resource.Template(), nullptr,
                                       DialogProcedure, reinterpret_cast<LPARAM>(record.get()));
  // Tells the window object it has no handle, so it does not later try to destroy one.
  if (window == nullptr) {
    events.Attach(nullptr);
    return nullptr;
  }
  DialogWindow* kept = record.release();  // freed with the window
  // A failure stored during creation is copied out first, because DestroyWindow deletes the
  // record, then the window is torn down and the exception rethrown here.
  if (kept->failure) {
    const std::exception_ptr failure = kept->failure;
    DestroyWindow(HandleOf(window));
    events.Attach(nullptr);
    std::rethrow_exception(failure);
  }
  return HandleOf(window);
}

void Win32Backend::DestroyWindow(WindowHandle handle) {
  const HWND window = SystemWindow(handle);
  DialogWindow* record = RecordOf(window);
  // The slot is zeroed before ::DestroyWindow so that messages arriving during teardown do not
  // reach a record that is deleted just after.
  SetWindowLongPtrW(window, DWLP_USER, 0);
  ::DestroyWindow(window);
  delete record;
}

void Win32Backend::ShowWindow(WindowHandle handle, bool visible) {
  const HWND window = SystemWindow(handle);
  ::ShowWindow(window, visible ? SW_SHOW : SW_HIDE);
  if (visible) {
    // Only on showing; hiding leaves activation to the system.
    SetForegroundWindow(window);
  }
}

Rect Win32Backend::WindowRect(WindowHandle handle) const {
  const HWND window = SystemWindow(handle);
  RECT r{};
  GetWindowRect(window, &r);
  return FromRECT(r);
}

Rect Win32Backend::WorkArea(WindowHandle handle) const {
  const HWND window = SystemWindow(handle);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // The monitor holding most of the window, or the primary one; if that query fails, the primary
  // work area from SystemParametersInfoW.
  if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info)) {
    return FromRECT(info.rcWork);
  }
  RECT r{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
  return FromRECT(r);
}

void Win32Backend::MoveWindow(WindowHandle handle, Point topLeft) {
  const HWND window = SystemWindow(handle);
  // The flags keep size, z-order and activation, so only the position changes.
  SetWindowPos(window, nullptr, topLeft.x, topLeft.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Rect Win32Backend::ClientRect(WindowHandle handle) const {
  const HWND window = SystemWindow(handle);
  RECT r{};
  GetClientRect(window, &r);
  return FromRECT(r);
}

bool Win32Backend::IsMinimized(WindowHandle handle) const {
  const HWND window = SystemWindow(handle);
  return ::IsIconic(window) != FALSE;
}

void Win32Backend::SetWindowIcon(WindowHandle handle, IconRole role, IconHandle icon) {
  const HWND window = SystemWindow(handle);
  SendMessageW(window, WM_SETICON, static_cast<WPARAM>(role),
               reinterpret_cast<LPARAM>(SystemIcon(icon)));
}

void Win32Backend::CancelMode(WindowHandle handle) {
  const HWND window = SystemWindow(handle);
  SendMessageW(window, WM_CANCELMODE, 0, 0);
  // A capture held by another window, such as a control mid-drag, is cancelled too.
  if (const HWND capture = GetCapture(); capture != nullptr && capture != window) {
    SendMessageW(capture, WM_CANCELMODE, 0, 0);
  }
}

Size Win32Backend::StandardIconSize() const {
  return {GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
}

void Win32Backend::DrawIcon(WindowHandle handle, Point topLeft, IconHandle icon) {
  const HWND window = SystemWindow(handle);
  // Outside a paint paintDc is empty and the call draws nothing.
  if (const DialogWindow* record = RecordOf(window); record != nullptr && record->paintDc) {
    ::DrawIcon(record->paintDc, topLeft.x, topLeft.y, SystemIcon(icon));
  }
}

// Returns true when EndModalLoop ended the loop and false when WM_QUIT arrived or GetMessageW
// failed; with no record the loop never runs and true is returned.
bool Win32Backend::RunModalLoop(WindowHandle handle) {
  const HWND window = SystemWindow(handle);
  DialogWindow* record = RecordOf(window);
  bool quit = false;
  MSG message{};
  while (record != nullptr && !record->endRequested) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0 || got == -1) {
      quit = true;
      break;
    }
    // The system's dialog keyboard: Tab, arrows in groups, Enter, Escape.
    if (!IsDialogMessageW(window, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  if (quit) {
    // The quit request is the program's, not this loop's: leave it for whoever runs next.
    PostQuitMessage(static_cast<int>(message.wParam));
  }
  if (record != nullptr && record->failure) {
    // The exchange clears the stored failure so that it is rethrown only once.
    std::rethrow_exception(std::exchange(record->failure, nullptr));
  }
  return !quit;
}

void Win32Backend::EndModalLoop(WindowHandle handle) {
  const HWND window = SystemWindow(handle);
  if (DialogWindow* record = RecordOf(window)) {
    record->endRequested = true;
    // GetMessageW waits for a message, so the posted WM_NULL is what makes the loop check
    // endRequested.
    PostMessageW(window, WM_NULL, 0, 0);  // wakes the loop
  }
}

std::string Win32Backend::ControlText(WindowHandle handle, int control) const {
  const HWND window = SystemWindow(handle);
  const HWND item = Control(window, control);
  const int length = GetWindowTextLengthW(item);
  // A missing control gives length 0, so both cases return an empty string.
  if (item == nullptr || length <= 0) {
    return {};
  }
  // One more unit than the length, for the terminator; only the count actually copied is
  // converted.
  std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1);
  const int got = GetWindowTextW(item, text.data(), length + 1);
  return Utf8(std::wstring_view(text.data(), static_cast<std::size_t>(got)));
}

void Win32Backend::SetControlText(WindowHandle handle, int control, std::string_view text) {
  const HWND window = SystemWindow(handle);
  SetWindowTextW(Control(window, control), Wide(text).c_str());
}

Check Win32Backend::ButtonCheck(WindowHandle handle, int control) const {
  const HWND window = SystemWindow(handle);
  return IsDlgButtonChecked(window, control) == BST_CHECKED ? Check::Checked : Check::Cleared;
}

void Win32Backend::SetButtonCheck(WindowHandle handle, int control, Check check) {
  const HWND window = SystemWindow(handle);
  CheckDlgButton(window, control, static_cast<UINT>(check));
  KeepTemplateTabStops(window);
}

void Win32Backend::CheckOneOf(WindowHandle handle, int first, int last, int check) {
  const HWND window = SystemWindow(handle);
  ::CheckRadioButton(window, first, last, check);
  KeepTemplateTabStops(window);
}

void Win32Backend::SetFocus(WindowHandle handle, int control) {
  const HWND window = SystemWindow(handle);
  // As the dialog manager moves it, so the default-button look and edit selection follow.
  if (const HWND item = Control(window, control)) {
    SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item), TRUE);
  }
}

int Win32Backend::FocusedControl(WindowHandle handle) const {
  const HWND window = SystemWindow(handle);
  const HWND focus = GetFocus();
  // Focus in another window or program reads as 0, no control.
  if (focus == nullptr || !IsChild(window, focus)) {
    return 0;
  }
  return GetDlgCtrlID(focus);
}

void Win32Backend::ShowMessage(WindowHandle owner, std::string_view text, std::string_view caption,
                               MessageStyle style) {
  ::MessageBoxW(SystemWindow(owner), Wide(text).c_str(), Wide(caption).c_str(), style);
}

bool Win32Backend::OpenAddress(std::string_view address) {
  // The shell's library, and the two it brings, load at the first web request rather than
  // with the program: under Wine they held the window back by about a fifth of its start.
  static const auto shellExecute = [] {
    const HMODULE shell = LoadSystemLibrary(L"shell32.dll");
    const FARPROC found = shell != nullptr ? GetProcAddress(shell, "ShellExecuteW") : nullptr;
    // The function pointer passes through void (*)() to change its type.
    return reinterpret_cast<decltype(&::ShellExecuteW)>(reinterpret_cast<void (*)()>(found));
  }();
  if (shellExecute == nullptr) {
    return false;
  }
  const HINSTANCE result =
      shellExecute(nullptr, nullptr, Wide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  // ShellExecuteW reports success with a value above 32; 32 and below are error codes.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

bool Win32Backend::OpenHelp(WindowHandle owner, std::string_view helpFile, unsigned command,
                            std::uintptr_t topic) {
  return ::WinHelpW(SystemWindow(owner), Wide(helpFile).c_str(), command, topic) != FALSE;
}

CursorToken Win32Backend::ShowWaitCursor() {
  // SetCursor returns the cursor it replaced, which becomes the token RestoreCursor puts back.
  return reinterpret_cast<CursorToken>(SetCursor(LoadCursorW(nullptr, IDC_WAIT)));
}

void Win32Backend::RestoreCursor(CursorToken previous) {
  SetCursor(reinterpret_cast<HCURSOR>(previous));
}

}  // namespace framework::win32

namespace framework {

std::unique_ptr<Backend> CreatePlatformBackend(const char* /*programName*/) {
  return std::make_unique<win32::Win32Backend>();
}

}  // namespace framework
