// The seam's opaque handles are the system's own window and icon handles, carried unchanged.
// Qualified: a unit that also sees the framework's own HWND and HICON must get the system's.
#pragma once

#include <windows.h>

#include "framework/seam/seam_types.h"

namespace framework::win32 {

inline ::HWND SystemWindow(WindowHandle window) {
  return reinterpret_cast<::HWND>(window);
}

inline WindowHandle HandleOf(::HWND window) {
  return reinterpret_cast<WindowHandle>(window);
}

inline ::HICON SystemIcon(IconHandle icon) {
  return reinterpret_cast<::HICON>(const_cast<OpaqueIcon*>(icon));
}

inline IconHandle HandleOf(::HICON icon) {
  return reinterpret_cast<IconHandle>(icon);
}

}  // namespace framework::win32
