#include "framework/win32/system_library.h"

#include <vector>

namespace framework::win32 {

LibraryLoader SystemLibraryLoader() {
  return {
      [](const wchar_t* file, DWORD flags) { return LoadLibraryExW(file, nullptr, flags); },
      [] { return GetLastError(); },
      [] {
        std::vector<wchar_t> folder(MAX_PATH);
        UINT length = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
        if (length >= folder.size()) {
          folder.resize(length);
          length = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
        }
        return length < folder.size() ? std::wstring(folder.data(), length) : std::wstring();
      },
  };
}

HMODULE LoadSystemLibrary(const wchar_t* name, const LibraryLoader& loader) {
  if (const HMODULE loaded = loader.load(name, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    return loaded;
  }
  // Windows 7 without the update that brought the search flags refuses them as a parameter;
  // the full path then names the file, and its own folder is searched first for what it needs.
  if (loader.lastError() != ERROR_INVALID_PARAMETER) {
    return nullptr;
  }
  const std::wstring folder = loader.systemFolder();
  if (folder.empty()) {
    return nullptr;
  }
  return loader.load((folder + L"\\" + name).c_str(), LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace framework::win32
