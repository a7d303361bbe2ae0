/* The floor of the start-up benchmark under Wine: a plain dialog from a resource template
 * (win32_floor.rc: the program's frame, font and size, one input field with the focus), run
 * modally by the system's dialog manager, and nothing else. Escape or the close box ends it.
 *
 * With a program file as its argument it shows that program's dialog 102 instead, read from
 * the file as data: the same floor with the program's whole template. */
#include <stdlib.h>
#include <windows.h>

static INT_PTR CALLBACK FloorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  switch (message) {
    case WM_INITDIALOG:
      return TRUE; /* the dialog manager focuses the first tab stop */
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
        EndDialog(window, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  (void)previous;
  (void)commandLine;
  (void)show;
  HINSTANCE templates = instance;
  int dialog = 100;
  if (__argc > 1) {
    templates = LoadLibraryExA(__argv[1], NULL, LOAD_LIBRARY_AS_DATAFILE);
    dialog = 102;
    if (templates == NULL) {
      return 2;
    }
  }
  return (int)DialogBoxParamW(templates, MAKEINTRESOURCEW(dialog), NULL, FloorProcedure, 0);
}
