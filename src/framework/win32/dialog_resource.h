// The dialog resource a window is made from: as compiled, or a copy naming a stand-in face
// when the face it names is not installed. Only the face's name changes; the dialog units
// follow the face, as the dialog manager measures them from the font it makes.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

#include "framework/dialog_template.h"

namespace framework::win32 {

class DialogResource {
 public:
  DialogResource(HINSTANCE module, const DialogTemplate& dialog);

  // Nothing when the module has no such resource.
  const DLGTEMPLATE* Template() const { return m_template; }

 private:
  std::vector<std::byte> m_copy;
  const DLGTEMPLATE* m_template = nullptr;
};

}  // namespace framework::win32
