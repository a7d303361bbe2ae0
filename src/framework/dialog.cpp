/*
 * Runs a dialog from a template modally through the current backend. DoModal finds the template,
 * has the backend make the hidden window and deliver WM_INITDIALOG, then centres and shows the
 * window and runs its loop. Afterwards it hides and destroys the window and tells the window
 * owner. EndDialog, reached from OnOK, OnCancel or a WM_CLOSE turned into IDCANCEL, records the
 * end code and stops the loop; m_ended and m_nModalResult carry that state between the two.
 */
#include "framework/dialog.h"

#include "framework/dialog_manager/dialog_geometry.h"
#include "framework/resources.h"
#include "framework/seam/backend.h"
#include "framework/window_owner.h"

namespace framework {

const MessageEntry CDialog::kMessageEntries[] = {
    framework::OnMessage<&CDialog::HandleInitDialog>(WM_INITDIALOG),
    framework::OnCommand<&CDialog::OnOK>(IDOK),
    framework::OnCommand<&CDialog::OnCancel>(IDCANCEL),
    framework::OnMessage<&CDialog::OnCommandHelp>(WM_COMMANDHELP),
};
const MessageMap CDialog::kMessageMap{&CWnd::kMessageMap, kMessageEntries};

CDialog::CDialog(unsigned templateId, CWnd* parent)
    : m_nIDHelp(templateId), m_templateId(templateId), m_pParentWnd(parent) {}

LRESULT CDialog::DoModal() {
  const DialogTemplate* dialog = FindDialogTemplate(m_templateId);
  if (dialog == nullptr) {
    return -1;
  }
  // These are reset on every run so a reused object never reports an earlier end code; -1 stays
  // when the loop ends without EndDialog.
  m_nModalResult = -1;
  m_ended = false;
  try {
    Backend& backend = CurrentBackend();
    // The backend attaches the window to this object and runs OnInitDialog.
    if (backend.CreateDialogWindow(*dialog, Events()) == nullptr) {
      return -1;
    }
    // An OnInitDialog that already called EndDialog skips showing and the loop, yet the window is
    // still destroyed below.
    if (!m_ended) {
      const Rect outer = backend.WindowRect(m_hWnd);
      backend.MoveWindow(
          m_hWnd, CenterInWorkArea({outer.Width(), outer.Height()}, backend.WorkArea(m_hWnd)));
      backend.ShowWindow(m_hWnd, true);
      if (!backend.RunModalLoop(m_hWnd)) {
        m_nModalResult = -1;
      }
    }
  } catch (...) {
    // A failure of the window system, not of a handler: the run ends with -1.
    m_nModalResult = -1;
  }
  // This also runs after a caught exception, so a window made before a failure is still hidden and
  // destroyed.
  if (m_hWnd != nullptr) {
    Backend& backend = CurrentBackend();
    backend.ShowWindow(m_hWnd, false);
    backend.DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
  }
  if (WindowOwner* owner = CurrentWindowOwner()) {
    owner->WindowEnded(*this);
  }
  return m_nModalResult;
}

void CDialog::EndDialog(int result) {
  m_nModalResult = result;
  m_ended = true;
  if (m_hWnd != nullptr) {
    CurrentBackend().ShowWindow(m_hWnd, false);
    CurrentBackend().EndModalLoop(m_hWnd);
  }
}

LRESULT CDialog::HandleInitDialog() {
  return OnInitDialog();
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (UpdateData(TRUE)) {
    EndDialog(IDOK);
  }
}

void CDialog::OnCancel() {
  EndDialog(IDCANCEL);
}

// This base returns TRUE whatever the exchange does, so OnOK ends the dialog unless a subclass
// overrides this.
BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(saveAndValidate != FALSE);
  DoDataExchange(&dx);
  return TRUE;
}

void CDialog::DoDataExchange(CDataExchange* /*dx*/) {}

LRESULT CDialog::OnCommandHelp() {
  // For example, template 100 gives HID_BASE_RESOURCE + 100.
  return static_cast<LRESULT>(HID_BASE_RESOURCE) + static_cast<LRESULT>(m_nIDHelp);
}

LRESULT CDialog::DefWindowProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  // A dialog answers the close request with the cancel command.
  if (message == WM_CLOSE) {
    return SendMessage(WM_COMMAND, IDCANCEL);
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}

}  // namespace framework
