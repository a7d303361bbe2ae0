#include "recording_dialog.h"

#include "ui/resource.h"

namespace fokuro::testing {

using namespace framework;

const MessageEntry RecordingDialog::kMessageEntries[] = {
    framework::OnClicked<&RecordingDialog::OnClick<IDC_CONVERT>>(IDC_CONVERT),
    framework::OnClicked<&RecordingDialog::OnClick<IDC_EXIT>>(IDC_EXIT),
    framework::OnClicked<&RecordingDialog::OnClick<IDC_CLEAR>>(IDC_CLEAR),
    framework::OnClicked<&RecordingDialog::OnClick<IDC_AUTHOR_WEB>>(IDC_AUTHOR_WEB),
    framework::OnClicked<&RecordingDialog::OnClick<IDC_AUTHOR_ICON>>(IDC_AUTHOR_ICON),
};
const MessageMap RecordingDialog::kMessageMap{&CDialog::kMessageMap, kMessageEntries};

const MessageEntry RecordingDialog::kHelpEntries[] = {
    framework::OnMessage<&RecordingDialog::OnHelpRequest>(WM_HELP),
};
const MessageMap RecordingDialog::kCountingHelpMap{&kMessageMap, kHelpEntries};

RecordingDialog::RecordingDialog(HelpRequests help) : CDialog(IDD_CONVERTER_DIALOG), m_help(help) {}

BOOL RecordingDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (onInit) {
    onInit(*this);
  }
  return platformPlacesFocus ? TRUE : FALSE;
}

LRESULT RecordingDialog::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    commands.push_back({LOWORD(wParam), HIWORD(wParam), lParam != 0});
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void PrintTo(const RecordingDialog::Command& command, std::ostream* out) {
  *out << "{id " << command.id << ", code " << command.code
       << (command.fromControl ? ", from a control}" : ", a command}");
}

}  // namespace fokuro::testing
