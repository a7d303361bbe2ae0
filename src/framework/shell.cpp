/*
 * Passes address opening and the standard icon size straight to the current backend.
 */
#include "framework/shell.h"

#include "framework/seam/backend.h"

namespace framework {

bool ShellExecute(std::string_view address) {
  return CurrentBackend().OpenAddress(address);
}

Size StandardIconSize() {
  return CurrentBackend().StandardIconSize();
}

}  // namespace framework
