/*
 * Records, for the contract suite, every command the converter's dialog template delivers. Each
 * click entry counts the control it belongs to, WM_HELP is counted, and WindowProc logs each
 * WM_COMMAND before normal dispatch. onInit and platformPlacesFocus let a test act inside
 * WM_INITDIALOG and decide who sets the first focus.
 */
#include "recording_dialog.h"

#include "ui/resource.h"

namespace fokuro::contract {

using namespace framework;

// Each entry instantiates OnClick with its own id, so clicks shows which entries ran and in what
// order.
const MessageEntry ContractDialog::kMessageEntries[] = {
    framework::OnClicked<&ContractDialog::OnClick<IDC_CONVERT>>(IDC_CONVERT),
    framework::OnClicked<&ContractDialog::OnClick<IDC_EXIT>>(IDC_EXIT),
    framework::OnClicked<&ContractDialog::OnClick<IDC_CLEAR>>(IDC_CLEAR),
    framework::OnClicked<&ContractDialog::OnClick<IDC_AUTHOR_WEB>>(IDC_AUTHOR_WEB),
    framework::OnClicked<&ContractDialog::OnClick<IDC_AUTHOR_ICON>>(IDC_AUTHOR_ICON),
    framework::OnMessage<&ContractDialog::OnHelpRequest>(WM_HELP),
};
// Chaining to CDialog's map leaves unmatched messages to the base dialog.
const MessageMap ContractDialog::kMessageMap{&CDialog::kMessageMap, kMessageEntries};

ContractDialog::ContractDialog() : CDialog(IDD_CONVERTER_DIALOG) {}

BOOL ContractDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (onInit) {
    onInit(*this);
  }
  // TRUE lets the platform set the first focus; FALSE means onInit has already set it.
  return platformPlacesFocus ? TRUE : FALSE;
}

LRESULT ContractDialog::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    // Logging happens before dispatch, so commands with no entry are also recorded. A non-zero
    // lParam carries a control's handle and marks the command as coming from a control.
    commands.push_back({LOWORD(wParam), HIWORD(wParam), lParam != 0});
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void PrintTo(const ContractDialog::Command& command, std::ostream* out) {
  *out << "{id " << command.id << ", code " << command.code
       << (command.fromControl ? ", from a control}" : ", a command}");
}

}  // namespace fokuro::contract
