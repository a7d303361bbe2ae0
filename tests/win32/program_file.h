// The built Fokuro.exe, opened as a resource file the way the system reads it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fokuro::testing {

// Set by the test program's main from its first argument.
void SetProgramFilePath(std::string_view path);
const std::wstring& ProgramFilePath();

// The module, loaded once as a data file for the whole test program.
HMODULE ProgramFile();

// The bytes of one resource in one language; empty when it does not exist.
std::span<const std::byte> ResourceBytes(LPCWSTR type, unsigned id, WORD language);

std::string Utf8(std::wstring_view text);

}  // namespace fokuro::testing
