// Loads a library from the system folder only, never a file of that name planted beside the
// program or in the current folder, on every Windows the program supports.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace framework::win32 {

// The loader's calls, replaceable to play a system that refuses the search flags.
struct LibraryLoader {
  std::function<HMODULE(const wchar_t* file, DWORD flags)> load;  // LoadLibraryExW
  std::function<DWORD()> lastError;
  std::function<std::wstring()> systemFolder;
};

LibraryLoader SystemLibraryLoader();

HMODULE LoadSystemLibrary(const wchar_t* name, const LibraryLoader& loader = SystemLibraryLoader());

}  // namespace framework::win32
