// The program's window, made and run modally by the Win32 backend exactly as Fokuro.exe runs
// it, for tests that look at it on screen from inside the process.
#pragma once

#include <windows.h>

#include <functional>

namespace fokuro::testing {

// Runs the converter window; once it shows and its queue is quiet, calls `whileShown` with
// it from inside the modal loop, then closes it. False when the window never showed.
bool WithConverterWindow(const std::function<void(HWND)>& whileShown);

// Hands the window everything that arrived until its queue stays quiet for a moment, through
// the dialog manager as the backend's modal loop does.
void Settle(HWND window);

// The system DPI the process runs at, and the one the test run asks for (the environment's
// FOKURO_EXPECTED_DPI, 96 when unset).
int SystemDpi();
int ExpectedDpi();

}  // namespace fokuro::testing
