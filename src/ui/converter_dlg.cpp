/*
 * Shows the converter window and turns its controls' input into results. The message table sends
 * system commands, painting, the drag-icon query and five button clicks to the handlers here, with
 * CDialog's table as its base. Initialisation sets the icon and checks a default radio button.
 * Convert reads the checked radio button and the two millimetre texts, passes them to
 * ConvertFocalLengths and writes both results into the result fields. The other buttons clear the
 * inputs, end the dialog with IDOK or open a web page through the shell.
 */
#include "ui/converter_dlg.h"

#include <string>

#include "conversion/conversion.h"
#include "framework/paint_dc.h"
#include "framework/shell.h"
#include "framework/win_app.h"
#include "ui/minimized_icon.h"
#include "ui/resource.h"
#include "ui/web_pages.h"

namespace fokuro {

using namespace framework;

// Clicks are matched by control number; kMessageMap below links these entries to CDialog's table
// as their base.
const MessageEntry CConverterDlg::kMessageEntries[] = {
    framework::OnMessage<&CConverterDlg::OnSysCommand>(WM_SYSCOMMAND),
    framework::OnMessage<&CConverterDlg::OnPaint>(WM_PAINT),
    framework::OnMessage<&CConverterDlg::OnQueryDragIcon>(WM_QUERYDRAGICON),
    framework::OnClicked<&CConverterDlg::OnConvert>(IDC_CONVERT),
    framework::OnClicked<&CConverterDlg::OnExit>(IDC_EXIT),
    framework::OnClicked<&CConverterDlg::OnClear>(IDC_CLEAR),
    framework::OnClicked<&CConverterDlg::OnAuthorWeb>(IDC_AUTHOR_WEB),
    framework::OnClicked<&CConverterDlg::OnAuthorIcon>(IDC_AUTHOR_ICON),
};
const MessageMap CConverterDlg::kMessageMap{&CDialog::kMessageMap, kMessageEntries};

// The icon is loaded once here and then used for the title bar, for painting while minimized and
// for dragging.
CConverterDlg::CConverterDlg(CWnd* parent)
    : CDialog(IDD_CONVERTER_DIALOG, parent), m_hIcon(AfxGetApp()->LoadIcon(IDI_APP_ICON)) {}

void CConverterDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
}

BOOL CConverterDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The same handle serves as both the big icon and the small one.
  SetIcon(m_hIcon, true);
  SetIcon(m_hIcon, false);
  // Every other button from IDC_CROP_1_0 to IDC_CROP_1_7 is cleared, so exactly one radio button
  // is checked when the window opens.
  CheckRadioButton(IDC_CROP_1_0, IDC_CROP_1_7, IDC_CROP_1_6);
  return TRUE;  // the platform puts the focus into the first tab stop
}

void CConverterDlg::OnSysCommand(unsigned id, LPARAM lParam) {
  CDialog::OnSysCommand(id, lParam);
}

void CConverterDlg::OnPaint() {
  // Only a minimized window draws the icon by hand; otherwise CDialog paints as usual.
  if (!IsIconic()) {
    CDialog::OnPaint();
    return;
  }
  CPaintDC dc(this);
  // The icon's background is erased first, so the icon is drawn over a cleared area.
  SendMessage(WM_ICONERASEBKGND);
  const Rect client = GetClientRect();
  // The drawing point comes from the client size and the standard icon size, so it follows
  // whatever size the platform gives the minimized window.
  const Point at = MinimizedIconPosition({client.Width(), client.Height()}, StandardIconSize());
  dc.DrawIcon(at.x, at.y, m_hIcon);
}

HICON CConverterDlg::OnQueryDragIcon() {
  return m_hIcon;
}

void CConverterDlg::OnConvert() {
  int classNumber = 0;
  for (int button = IDC_CROP_1_0; button <= IDC_CROP_1_7; ++button) {
    // Every state other than unchecked counts, and the first match ends the loop. classNumber is
    // the control number itself and not an index, so with the default check it equals
    // IDC_CROP_1_6; it stays 0 if no button is checked.
    if (IsDlgButtonChecked(button) != BST_UNCHECKED) {
      classNumber = button;
      break;
    }
  }
  const std::string wideText = GetDlgItemText(IDC_WIDE_MM);
  const std::string teleText = GetDlgItemText(IDC_TELE_MM);
  // The raw texts go in unparsed, and the results are written back as they come.
  const FocalLengthResults results = ConvertFocalLengths(classNumber, wideText, teleText);
  SetDlgItemText(IDC_WIDE_RESULT, results.wide);
  SetDlgItemText(IDC_TELE_RESULT, results.tele);
}

void CConverterDlg::OnExit() {
  EndDialog(IDOK);
}

void CConverterDlg::OnClear() {
  // Only the inputs are emptied; the result fields keep the last conversion.
  SetDlgItemText(IDC_WIDE_MM, "");
  SetDlgItemText(IDC_TELE_MM, "");
}

void CConverterDlg::OnAuthorWeb() {
  ShellExecute(kAuthorPageAddress);
}

void CConverterDlg::OnAuthorIcon() {
  ShellExecute(kSecondPageAddress);
}

}  // namespace fokuro
