/*
 * Dispatches CWnd's messages and forwards its window and control calls to the current backend.
 * SendMessage calls WindowProc directly while keeping the message in m_current, so Default can
 * replay it. WindowProc sends WM_COMMAND to OnCommand and other messages through the message map,
 * and falls back to DefWindowProc. Commands the window does not handle can go on to the
 * application through CurrentWindowOwner.
 */
#include "framework/wnd.h"

#include <new>

#include "framework/framework_strings.h"
#include "framework/seam/backend.h"
#include "framework/window_owner.h"

namespace framework {

// CWnd itself handles only WM_HELP; other messages fall through to the base map or DefWindowProc.
const MessageEntry CWnd::kMessageEntries[] = {
    framework::OnMessage<&CWnd::OnHelpInfo>(WM_HELP),
};
const MessageMap CWnd::kMessageMap{&CCmdTarget::kMessageMap, kMessageEntries};

CWnd::~CWnd() {
  if (m_hWnd != nullptr) {
    // The backend's DestroyWindow also frees the system window's record.
    CurrentBackend().DestroyWindow(m_hWnd);
  }
}

LRESULT CWnd::SendMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  // Saving and restoring the outer message keeps m_current right when a handler sends another
  // message.
  const CurrentMessage outer = m_current;
  m_current = {message, wParam, lParam};
  LRESULT result = 0;
  try {
    result = WindowProc(message, wParam, lParam);
  } catch (const std::bad_alloc&) {
    m_current = outer;
    constexpr unsigned kStyle = MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL;
    if (WindowOwner* owner = CurrentWindowOwner()) {
      owner->Report(kFailedMemoryAlloc, kStyle);
    } else {
      // With no application object there is no caption or owner, so the box goes straight to the
      // backend.
      CurrentBackend().ShowMessage(nullptr, kFailedMemoryAlloc, "", MessageStyle{kStyle});
    }
    return 0;
  }
  m_current = outer;
  return result;
}

LRESULT CWnd::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    return OnCommand(wParam, lParam) ? 0 : DefWindowProc(message, wParam, lParam);
  }
  if (const MessageEntry* entry = GetMessageMap()->Find(message, 0, 0)) {
    return entry->handler(*this, wParam, lParam);
  }
  return DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // WM_COMMAND packs the command id in the low word and the notification code in the high word.
  const unsigned id = LOWORD(wParam);
  const unsigned code = HIWORD(wParam);
  if (OnCmdMsg(id, code)) {
    return TRUE;
  }
  // A command (not a control's notification) in the application's range that the window
  // does not handle goes on to the application object.
  const bool fromControl = lParam != 0;
  // lParam 0 marks a command. Only ids inside the application range reach RouteCommand; anything
  // else is unhandled and returns FALSE.
  if (!fromControl && id >= kFirstApplicationCommand && id <= kLastApplicationCommand) {
    if (WindowOwner* owner = CurrentWindowOwner()) {
      return owner->RouteCommand(id, code) ? TRUE : FALSE;
    }
  }
  return FALSE;
}

LRESULT CWnd::DefWindowProc(unsigned message, WPARAM wParam, LPARAM /*lParam*/) {
  // The low four bits of a system command are the system's own, so they are masked off before
  // comparing with SC_CLOSE.
  if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
    return SendMessage(WM_CLOSE);
  }
  if (message == WM_CANCELMODE && m_hWnd != nullptr) {
    CurrentBackend().CancelMode(m_hWnd);
  }
  // Painting, moving and the rest are the window system's own.
  return 0;
}

LRESULT CWnd::Default() {
  // Replays the message now being handled with its original arguments.
  return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

void CWnd::OnSysCommand(unsigned /*id*/, LPARAM /*lParam*/) {
  Default();
}

void CWnd::OnPaint() {
  Default();
}

void CWnd::OnHelpInfo() {
  if (WindowOwner* owner = CurrentWindowOwner(); owner != nullptr && owner->MainWindow()) {
    // With lParam 0, OnCommand treats ID_HELP as a command, so the main window or the application
    // can handle it.
    owner->MainWindow()->SendMessage(WM_COMMAND, ID_HELP);
  }
}

std::string CWnd::GetDlgItemText(int control) const {
  return CurrentBackend().ControlText(m_hWnd, control);
}

void CWnd::SetDlgItemText(int control, std::string_view text) {
  CurrentBackend().SetControlText(m_hWnd, control, text);
}

unsigned CWnd::IsDlgButtonChecked(int control) const {
  return static_cast<unsigned>(CurrentBackend().ButtonCheck(m_hWnd, control));
}

void CWnd::CheckDlgButton(int control, unsigned state) {
  CurrentBackend().SetButtonCheck(m_hWnd, control,
                                  state == BST_CHECKED ? Check::Checked : Check::Cleared);
}

void CWnd::CheckRadioButton(int first, int last, int check) {
  CurrentBackend().CheckOneOf(m_hWnd, first, last, check);
}

void CWnd::GotoDlgCtrl(int control) {
  CurrentBackend().SetFocus(m_hWnd, control);
}

HICON CWnd::SetIcon(HICON icon, bool bigIcon) {
  CurrentBackend().SetWindowIcon(m_hWnd, bigIcon ? IconRole::Big : IconRole::Small, icon);
  // No previous icon is reported; callers always get nullptr.
  return nullptr;
}

bool CWnd::IsIconic() const {
  return CurrentBackend().IsMinimized(m_hWnd);
}

Rect CWnd::GetClientRect() const {
  return CurrentBackend().ClientRect(m_hWnd);
}

}  // namespace framework
