// The program's names from its own file, as the framework wants them: UTF-8.
#pragma once

#include "framework/program_names.h"

namespace framework::win32 {

// The path is taken wide, so any folder name works. When it has a spelling in the system's
// ANSI code page, the names are cut in that code page's bytes (on code page 932 a
// double-byte character whose second byte is 0x5C is no backslash) and then converted;
// otherwise they are cut in UTF-8, where no such byte exists. The application name is string
// 57344 when the program has one.
ProgramNames Win32ModuleNames();

}  // namespace framework::win32
