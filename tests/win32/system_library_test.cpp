// Loading shell32 from the system folder, on a loader that accepts the search flags and on one
// that refuses them as a Windows 7 without the later update does.
#include "framework/win32/system_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "named_rows.h"

namespace framework::win32 {
namespace {

// A made-up handle that the fake loader returns for every load it accepts; the test compares
// results against it.
const auto kShell = reinterpret_cast<HMODULE>(0x5000);

// One request to the loader, recorded in call order so that a row can state exactly which loads
// happen.
struct Call {
  std::wstring file;
  DWORD flags;
  bool operator==(const Call&) const = default;
};

// Lets gtest print a mismatching call; each wchar_t is narrowed to one char, which reads correctly
// only for ASCII paths.
void PrintTo(const Call& call, std::ostream* out) {
  *out << std::string(call.file.begin(), call.file.end()) << " flags " << call.flags;
}

struct LoaderRow : fokuro::testing::NamedRow {
  DWORD errorWithFlags;       // 0: the first load succeeds
  std::wstring systemFolder;  // empty: the folder cannot be read
  bool loaded;
  std::vector<Call> calls;
};

class LoadingASystemLibrary : public ::testing::TestWithParam<LoaderRow> {};

TEST_P(LoadingASystemLibrary, AsksForTheSystemFolderAlone) {
  const LoaderRow& row = GetParam();
  std::vector<Call> calls;
  DWORD error = 0;
  // The fake refuses only a load with LOAD_LIBRARY_SEARCH_SYSTEM32, and only when the row gives an
  // error. The last-error lambda reports the error of the latest call, because each call
  // overwrites it. The folder lambda answers with the row's folder, empty or not.
  const LibraryLoader loader{
      [&](const wchar_t* file, DWORD flags) -> HMODULE {
        calls.push_back({file, flags});
        const bool refused = flags == LOAD_LIBRARY_SEARCH_SYSTEM32 && row.errorWithFlags != 0;
        error = refused ? row.errorWithFlags : 0;
        return refused ? nullptr : kShell;
      },
      [&] { return error; },
      [&] { return row.systemFolder; },
  };
  EXPECT_EQ(LoadSystemLibrary(L"shell32.dll", loader), row.loaded ? kShell : nullptr);
  // The calls must match in both count and order, so any extra attempt in another folder makes the
  // test fail.
  EXPECT_EQ(calls, row.calls);
}

// In the refused row, the folder "C:\Windows\system32" plus "\" plus the name gives the second
// call's full path, loaded with LOAD_WITH_ALTERED_SEARCH_PATH. ERROR_MOD_NOT_FOUND leads to no
// second call, and neither does an empty folder.
INSTANTIATE_TEST_SUITE_P(
    Loaders, LoadingASystemLibrary,
    ::testing::Values(LoaderRow{{"search_flags_accepted"},
                                0,
                                L"C:\\Windows\\system32",
                                true,
                                {{L"shell32.dll", LOAD_LIBRARY_SEARCH_SYSTEM32}}},
                      LoaderRow{
                          {"search_flags_refused_the_full_path_instead"},
                          ERROR_INVALID_PARAMETER,
                          L"C:\\Windows\\system32",
                          true,
                          {{L"shell32.dll", LOAD_LIBRARY_SEARCH_SYSTEM32},
                           {L"C:\\Windows\\system32\\shell32.dll", LOAD_WITH_ALTERED_SEARCH_PATH}}},
                      // Missing from the system folder: no other folder is tried.
                      LoaderRow{{"not_in_the_system_folder"},
                                ERROR_MOD_NOT_FOUND,
                                L"C:\\Windows\\system32",
                                false,
                                {{L"shell32.dll", LOAD_LIBRARY_SEARCH_SYSTEM32}}},
                      LoaderRow{{"search_flags_refused_and_no_system_folder"},
                                ERROR_INVALID_PARAMETER,
                                L"",
                                false,
                                {{L"shell32.dll", LOAD_LIBRARY_SEARCH_SYSTEM32}}}),
    fokuro::testing::RowName{});

// Uses the real system loader, with no fake, on the machine running the test.
TEST(LoadSystemLibrary, LoadsTheSystemsShell) {
  const HMODULE shell = LoadSystemLibrary(L"shell32.dll");
  ASSERT_NE(shell, nullptr);
  EXPECT_NE(GetProcAddress(shell, "ShellExecuteW"), nullptr);
  const std::wstring folder = SystemLibraryLoader().systemFolder();
  ASSERT_FALSE(folder.empty());
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(shell, path, MAX_PATH);
  // Compares only the first folder.size() characters of the loaded path, ignoring case, to show
  // the module came from the system folder.
  EXPECT_EQ(CompareStringOrdinal(path, static_cast<int>(folder.size()), folder.c_str(),
                                 static_cast<int>(folder.size()), TRUE),
            CSTR_EQUAL);
}

}  // namespace
}  // namespace framework::win32
