// A Windows translation unit as the Win32 backend writes one: <windows.h> first, then every
// header of the framework and of the window code. It must compile without a warning.
#include <windows.h>

#include "framework/backend.h"
#include "framework/cmd_target.h"
#include "framework/dialog.h"
#include "framework/dialog_geometry.h"
#include "framework/dialog_keyboard.h"
#include "framework/dialog_template.h"
#include "framework/framework_strings.h"
#include "framework/message_map.h"
#include "framework/paint_dc.h"
#include "framework/program_names.h"
#include "framework/resources.h"
#include "framework/shell.h"
#include "framework/types.h"
#include "framework/win_app.h"
#include "framework/wnd.h"
#include "ui/converter_dlg.h"
#include "ui/converter_template.h"
#include "ui/resource.h"

namespace {

using namespace framework;

// The platform's names and the framework's agree, so a backend passes numbers through.
static_assert(WM_COMMAND == 0x0111 && WM_INITDIALOG == 0x0110 && WM_HELP == 0x0053);
static_assert(IDOK == 1 && IDCANCEL == 2 && BN_CLICKED == 0 && SC_CLOSE == 0xF060);
static_assert(MB_ICONEXCLAMATION == 0x30 && HELP_CONTEXT == 1 && ICON_BIG == 1);

// Methods named like platform functions take the platform's spelling in every unit alike.
class ProbeWindow : public CDialog {
 public:
  ProbeWindow() : CDialog(102) {}
  void Probe() {
    SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    SetDlgItemText(3010, "28");
    (void)GetDlgItemText(3010);
    (void)AfxMessageBox("text", MB_OK | MB_ICONEXCLAMATION);
  }
};

}  // namespace

int main() {
  ProbeWindow window;
  (void)window;
  return 0;
}
