/*
 * Builds the test dialog's message tables and records what reaches it. Each WM_COMMAND is logged
 * before the base window procedure sees it, and initialization hands control to an optional test
 * step.
 */
#include "recording_dialog.h"

namespace fokuro::testing {

using namespace framework;

const MessageEntry RecordingDialog::kHelpEntries[] = {
    framework::OnMessage<&RecordingDialog::OnHelpRequest>(WM_HELP),
};

// m_countingHelpMap is built on m_clickMap, which is built on CDialog's map.
RecordingDialog::RecordingDialog(unsigned templateId, std::span<const MessageEntry> clickEntries,
                                 HelpRequests help)
    : CDialog(templateId),
      m_help(help),
      m_clickMap{&CDialog::kMessageMap, clickEntries},
      m_countingHelpMap{&m_clickMap, kHelpEntries} {}

BOOL RecordingDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (onInit) {
    onInit(*this);
  }
  // TRUE lets the platform give the first focus itself; FALSE keeps the focus onInit placed.
  return platformPlacesFocus ? TRUE : FALSE;
}

LRESULT RecordingDialog::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    // The low word is the id and the high word the notification code, and a nonzero lParam means a
    // control sent it; logging here catches commands with no table entry too.
    commands.push_back({LOWORD(wParam), HIWORD(wParam), lParam != 0});
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void PrintTo(const RecordingDialog::Command& command, std::ostream* out) {
  *out << "{id " << command.id << ", code " << command.code
       << (command.fromControl ? ", from a control}" : ", a command}");
}

}  // namespace fokuro::testing
