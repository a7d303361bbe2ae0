// What the backend keeps for a dialog the system made: the window's link to the framework,
// and the state of its modal run. The system's dialog procedure tells the window's input on.
#pragma once

#include <windows.h>

#include <exception>

#include "framework/dialog_template.h"
#include "framework/seam/window_events.h"

namespace framework::win32 {

struct DialogWindow {
  WindowEvents* events = nullptr;
  const DialogTemplate* dialog = nullptr;
  bool endRequested = false;
  // A handler's exception, kept until the modal loop can throw it on the program's side.
  std::exception_ptr failure;
  HDC paintDc = nullptr;  // while the window paints its minimized icon
};

// The record of a window this backend made; nullptr for any other.
DialogWindow* RecordOf(HWND window);

// Wine's buttons give a checked radio button a tab stop of its own, which would put the first
// focus and Tab on the checked crop class; the template's tab stops are kept instead.
void KeepTemplateTabStops(HWND window);

INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace framework::win32
