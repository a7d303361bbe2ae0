/*
 * Turns the test program's first argument into the path of the built program, opens that file once
 * as a data-and-image resource module, and hands tests the bytes of single resources from it. main
 * must call SetProgramFilePath before the first ProgramFile call, because that call loads the
 * module and keeps it, or keeps its failure, for the rest of the run. Utf8 turns wide resource
 * text back into UTF-8 so tests can compare it with the framework's strings.
 */
#include "program_file.h"

#include <gtest/gtest.h>

namespace fokuro::testing {
namespace {

// Empty until main sets it; every later lookup reads this one value.
std::wstring gPath;

std::wstring Wide(std::string_view text) {
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

}  // namespace

void SetProgramFilePath(std::string_view path) {
  // CTest hands over the build machine's path; Wine shows its root as drive Z:.
  gPath = Wide(path);
  // For example, "/build/Fokuro.exe" becomes "Z:/build/Fokuro.exe"; a path that already starts
  // with a drive letter is left unchanged.
  if (!gPath.empty() && gPath.front() == L'/') {
    gPath.insert(0, L"Z:");
  }
}

const std::wstring& ProgramFilePath() {
  return gPath;
}

HMODULE ProgramFile() {
  // Loaded on the first call only, so a null result from a wrong path is also what every later
  // call returns.
  static const HMODULE module = LoadLibraryExW(
      gPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  return module;
}

std::span<const std::byte> ResourceBytes(LPCWSTR type, unsigned id, WORD language) {
  const HRSRC found =
      FindResourceExW(ProgramFile(), type, MAKEINTRESOURCEW(static_cast<WORD>(id)), language);
  if (found == nullptr) {
    return {};
  }
  const HGLOBAL loaded = LoadResource(ProgramFile(), found);
  const auto* bytes = static_cast<const std::byte*>(LockResource(loaded));
  // The span points into the loaded module, which is never freed here, so it stays valid for the
  // whole run.
  return {bytes, SizeofResource(ProgramFile(), found)};
}

std::string Utf8(std::wstring_view text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size,
                      nullptr, nullptr);
  return narrow;
}

}  // namespace fokuro::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // InitGoogleTest has already removed the gtest options from argv, so exactly the program path
  // must remain.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PROGRAM.exe [gtest options]\n", argv[0]);
    return 2;
  }
  fokuro::testing::SetProgramFilePath(argv[1]);
  if (fokuro::testing::ProgramFile() == nullptr) {
    std::fprintf(stderr, "cannot open %s as a resource file\n", argv[1]);
    return 1;
  }
  return RUN_ALL_TESTS();
}
