// The version record as the system reads it from the built program, against the record the
// program's description holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "program_file.h"
#include "resource_cursor.h"
#include "ui/version_record.h"

namespace fokuro::testing {
namespace {

// Reads the record through the file-version functions by path, the way the system reads it, rather
// than through the module loaded as data; it returns an empty block on any failure.
std::vector<std::byte> VersionBlock() {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(ProgramFilePath().c_str(), &ignored);
  std::vector<std::byte> block(size);
  if (size == 0 || !GetFileVersionInfoW(ProgramFilePath().c_str(), 0, size, block.data())) {
    block.clear();
  }
  return block;
}

// Widens byte by byte, so this is correct only for ASCII text.
std::wstring Wide(std::string_view text) {
  return std::wstring(text.begin(), text.end());  // keys and table names are ASCII
}

DWORD High(const VersionNumber& v) {
  return static_cast<DWORD>(v.major) << 16 | v.minor;
}
DWORD Low(const VersionNumber& v) {
  return static_cast<DWORD>(v.build) << 16 | v.revision;
}

TEST(VersionResource, FixedPartHoldsTheRecordsNumbers) {
  std::vector<std::byte> block = VersionBlock();
  ASSERT_FALSE(block.empty()) << "no version record";
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // The root query "\" yields the fixed part, so its length must be exactly one VS_FIXEDFILEINFO.
  ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  const VersionRecord& record = ProgramVersionRecord();
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileVersionMS, High(record.fileVersion));
  EXPECT_EQ(fixed->dwFileVersionLS, Low(record.fileVersion));
  EXPECT_EQ(fixed->dwProductVersionMS, High(record.productVersion));
  EXPECT_EQ(fixed->dwProductVersionLS, Low(record.productVersion));
  EXPECT_EQ(fixed->dwFileFlagsMask, record.fileFlagsMask);
  EXPECT_EQ(fixed->dwFileFlags, record.fileFlags);
  EXPECT_EQ(fixed->dwFileOS, record.fileOs);
  EXPECT_EQ(fixed->dwFileType, record.fileType);
  EXPECT_EQ(fixed->dwFileSubtype, record.fileSubtype);
  // The date is split in two: the MS field is the upper 32 bits of the record's 64-bit value.
  EXPECT_EQ((std::uint64_t{fixed->dwFileDateMS} << 32) | fixed->dwFileDateLS, record.fileDate);
}

TEST(VersionResource, TranslationIsTheRecordsLanguageAndCodePage) {
  std::vector<std::byte> block = VersionBlock();
  ASSERT_FALSE(block.empty());
  WORD* pair = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&pair), &length));
  // The length counts bytes here: 4 bytes are one WORD language followed by one WORD code page.
  ASSERT_EQ(length, 4u) << "one language and code page pair";
  EXPECT_EQ(pair[0], ProgramVersionRecord().language);
  EXPECT_EQ(pair[1], ProgramVersionRecord().codePage);
}

TEST(VersionResource, EveryStringOfTheRecordIsFoundUnderItsKey) {
  std::vector<std::byte> block = VersionBlock();
  ASSERT_FALSE(block.empty());
  const VersionRecord& record = ProgramVersionRecord();
  for (const VersionString& entry : record.strings) {
    const std::wstring path =
        L"\\StringFileInfo\\" + Wide(record.stringTableName) + L"\\" + Wide(entry.key);
    wchar_t* value = nullptr;
    UINT length = 0;
    // An empty value is present all the same.
    ASSERT_TRUE(
        VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length))
        << entry.key;
    // The reported length may or may not count the ending zero; one trailing zero is dropped
    // before comparing.
    EXPECT_EQ(
        Utf8(std::wstring(value, length > 0 && value[length - 1] == L'\0' ? length - 1 : length)),
        entry.value)
        << entry.key;
  }
}

// A version node: length, value length, type, key, then value and children on 32-bit bounds.
struct VersionNode {
  // The node's own key and, for text nodes, its value with trailing zeros removed.
  std::wstring key;
  std::wstring text;
  // childrenAt is the offset of the first child. end is at plus the node's length, before any
  // padding to the next sibling.
  std::size_t childrenAt, end;
};

// Example: the root's key "VS_VERSION_INFO" takes 32 bytes with its zero, so 6 + 32 = 38, which
// aligns to 40. The 52-byte fixed part then ends at 92, which is already aligned, so childrenAt is
// 92.
VersionNode ReadNode(std::span<const std::byte> bytes, std::size_t at) {
  ResourceCursor in(bytes, at);
  const auto length = in.Read<std::uint16_t>();
  const auto valueLength = in.Read<std::uint16_t>();
  const auto type = in.Read<std::uint16_t>();
  VersionNode node{.key = in.ReadString(), .text = {}, .childrenAt = 0, .end = at + length};
  in.AlignTo4();
  if (type == 1) {  // text, valueLength counts characters with the final zero
    for (unsigned i = 0; i < valueLength; ++i) {
      node.text += static_cast<wchar_t>(in.Read<std::uint16_t>());
    }
    // Removes every trailing zero, not only one, so the text compares equal to the record's value.
    while (!node.text.empty() && node.text.back() == L'\0') {
      node.text.pop_back();
    }
  } else {
    in.Skip(valueLength);
  }
  in.AlignTo4();
  node.childrenAt = in.Offset();
  return node;
}

std::vector<VersionNode> Children(std::span<const std::byte> bytes, const VersionNode& parent) {
  std::vector<VersionNode> children;
  // Each sibling starts at the previous one's end rounded up to 4, so an end of 130 puts the next
  // node at 132. The loop stops once the next start reaches the parent's end.
  for (std::size_t at = parent.childrenAt; at < parent.end; at = (children.back().end + 3) & ~3u) {
    children.push_back(ReadNode(bytes, at));
  }
  return children;
}

TEST(VersionResource, StringTableHoldsExactlyTheRecordsKeysInOrder) {
  // Reads the raw resource only in the record's language, so a record stored under any other
  // language shows up here as empty.
  const auto bytes = ResourceBytes(RT_VERSION, 1, ProgramVersionRecord().language);
  ASSERT_FALSE(bytes.empty()) << "no Japanese version record";
  const VersionNode root = ReadNode(bytes, 0);
  EXPECT_EQ(root.key, L"VS_VERSION_INFO");
  std::vector<std::pair<std::string, std::string>> read;
  std::vector<std::wstring> tableNames;
  for (const VersionNode& block : Children(bytes, root)) {
    // Skips VarFileInfo and any other block; only string tables are collected.
    if (block.key != L"StringFileInfo") {
      continue;
    }
    for (const VersionNode& table : Children(bytes, block)) {
      tableNames.push_back(table.key);
      for (const VersionNode& value : Children(bytes, table)) {
        read.emplace_back(Utf8(value.key), Utf8(value.text));
      }
    }
  }
  // There must be exactly one string table, named as the record names it.
  EXPECT_EQ(tableNames, std::vector<std::wstring>{Wide(ProgramVersionRecord().stringTableName)});
  std::vector<std::pair<std::string, std::string>> expected;
  for (const VersionString& entry : ProgramVersionRecord().strings) {
    expected.emplace_back(entry.key, entry.value);
  }
  // Keys and values must match in count and order, so an extra key, a missing key or a reordering
  // fails.
  EXPECT_EQ(read, expected);
}

}  // namespace
}  // namespace fokuro::testing
