// The framework's strings in the built program, and no name string of the program's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "framework/framework_strings.h"
#include "program_file.h"
#include "resource_cursor.h"

namespace fokuro::testing {
namespace {

constexpr WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

// Strings are stored sixteen to a block, block n holding the numbers 16(n-1) to 16n-1; a
// missing string has length 0.
std::optional<std::wstring> StoredString(unsigned id) {
  const auto block = ResourceBytes(RT_STRING, id / 16 + 1, kJapanese);
  if (block.empty()) {
    return std::nullopt;
  }
  ResourceCursor in(block);
  for (unsigned i = 0; i < id % 16; ++i) {
    in.Skip(2u * in.Read<std::uint16_t>());
  }
  const auto length = in.Read<std::uint16_t>();
  if (length == 0) {
    return std::nullopt;
  }
  std::wstring text;
  for (unsigned i = 0; i < length; ++i) {
    text += static_cast<wchar_t>(in.Read<std::uint16_t>());
  }
  return text;
}

TEST(StringResource, FrameworkFailureTextsAreStoredInJapaneseUnderTheirNumbers) {
  const std::optional<std::wstring> help = StoredString(framework::kFailedToLaunchHelpId);
  ASSERT_TRUE(help.has_value());
  EXPECT_EQ(Utf8(*help), framework::kFailedToLaunchHelp);
  const std::optional<std::wstring> memory = StoredString(framework::kFailedMemoryAllocId);
  ASSERT_TRUE(memory.has_value());
  EXPECT_EQ(Utf8(*memory), framework::kFailedMemoryAlloc);
}

TEST(StringResource, SystemLoadsTheHelpFailureText) {
  wchar_t text[128] = {};
  const int length = LoadStringW(ProgramFile(), framework::kFailedToLaunchHelpId, text, 128);
  EXPECT_EQ(Utf8(std::wstring(text, static_cast<std::size_t>(length))),
            framework::kFailedToLaunchHelp);
}

TEST(StringResource, ProgramHasNoNameStringSoItsNameComesFromItsFile) {
  EXPECT_FALSE(StoredString(57344).has_value());
}

TEST(StringResource, ManifestAsksForSystemDpiLayoutAndKeepsTheSystemCodePage) {
  const auto manifest = ResourceBytes(RT_MANIFEST, 1, kJapanese);
  ASSERT_FALSE(manifest.empty()) << "no manifest";
  const std::string text(reinterpret_cast<const char*>(manifest.data()), manifest.size());
  // The help engine reads the help file's name in the system's code page.
  EXPECT_EQ(text.find("activeCodePage"), std::string::npos);
  EXPECT_NE(text.find(">true</dpiAware>"), std::string::npos);
  EXPECT_EQ(text.find("Microsoft.Windows.Common-Controls"), std::string::npos)
      << "classic controls, no visual styles";
}

}  // namespace
}  // namespace fokuro::testing
