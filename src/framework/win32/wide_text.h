// The seam's UTF-8 texts and the system's UTF-16 ones, converted at the backend's edge.
#pragma once

#include <string>
#include <string_view>

namespace framework::win32 {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// Bytes in a code page of the system (CP_ACP, 932, ...) into UTF-8.
std::string Utf8FromCodePage(std::string_view bytes, unsigned codePage);

}  // namespace framework::win32
