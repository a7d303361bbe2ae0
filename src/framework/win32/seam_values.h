// Where this backend hands a value of the seam straight to the system, the seam's number must
// be the system's: checked here against the real <windows.h>, so a drift fails the build.
#pragma once

#include <windows.h>

#include "framework/seam/seam_types.h"

namespace framework::win32 {

static_assert(kPlainMessage == MB_OK);
static_assert(kWarningMessage == MB_ICONEXCLAMATION);
static_assert(kMessageOnTop == MB_SYSTEMMODAL);
static_assert(kHelpTopic == HELP_CONTEXT);
static_assert(static_cast<int>(IconRole::Small) == ICON_SMALL);
static_assert(static_cast<int>(IconRole::Big) == ICON_BIG);
static_assert(static_cast<unsigned>(Check::Cleared) == BST_UNCHECKED);
static_assert(static_cast<unsigned>(Check::Checked) == BST_CHECKED);
static_assert(static_cast<int>(DialogCommand::Ok) == IDOK);
static_assert(static_cast<int>(DialogCommand::Cancel) == IDCANCEL);

}  // namespace framework::win32
