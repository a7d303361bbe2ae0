#include "framework/win32/module_names.h"

#include <windows.h>

#include <string>
#include <vector>

#include "framework/win32/wide_text.h"

namespace framework::win32 {
namespace {

constexpr unsigned kApplicationNameString = 57344;

std::wstring ModulePath() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      return std::wstring(path.data(), length);
    }
    path.resize(path.size() * 2);
  }
}

// The path in the ANSI code page's bytes, or nothing when a character has no spelling there.
bool AnsiBytes(const std::wstring& path, std::string& bytes) {
  const int length = static_cast<int>(path.size());
  BOOL lossy = FALSE;
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.data(), length, nullptr,
                                       0, nullptr, &lossy);
  if (size <= 0 || lossy) {
    return false;
  }
  bytes.assign(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.data(), length, bytes.data(), size,
                      nullptr, &lossy);
  return lossy == FALSE;
}

}  // namespace

ProgramNames Win32ModuleNames() {
  const std::wstring path = ModulePath();
  ProgramNames names;
  std::string ansi;
  const unsigned codePage = GetACP();
  if (codePage != CP_UTF8 && AnsiBytes(path, ansi)) {
    // Single-byte code pages hold no lead bytes, so only 932 needs its own reading.
    ProgramNames bytes =
        DeriveProgramNames(ansi, codePage == 932 ? CodePage::Japanese932 : CodePage::Utf8);
    names.executableName = Utf8FromCodePage(bytes.executableName, codePage);
    names.applicationName = Utf8FromCodePage(bytes.applicationName, codePage);
    names.helpFilePath = Utf8FromCodePage(bytes.helpFilePath, codePage);
  } else {
    names = DeriveProgramNames(Utf8(path), CodePage::Utf8);
  }
  const wchar_t* text = nullptr;
  // With no buffer, LoadString hands out the stored text itself, not zero-ended.
  const int length = LoadStringW(GetModuleHandleW(nullptr), kApplicationNameString,
                                 reinterpret_cast<wchar_t*>(&text), 0);
  if (length > 0 && text != nullptr) {
    names.applicationName = Utf8(std::wstring_view(text, static_cast<std::size_t>(length)));
  }
  return names;
}

}  // namespace framework::win32
