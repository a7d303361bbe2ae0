// Icon 128 as the system reads it from the built program: one 32 x 32, 16-colour image
// whose pixels and mask are the program's XPM pixel map.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "program_file.h"
#include "resource_cursor.h"
#include "ui/app_icon.h"
#include "ui/resource.h"

namespace fokuro::testing {
namespace {

// The resources are looked up in this language.
constexpr WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

// The XPM's colours by their character: "None" or "#RRGGBB".
std::map<char, std::string> XpmColours(std::span<const char* const> xpm, int colours) {
  std::map<char, std::string> colourOf;
  for (int i = 1; i <= colours; ++i) {
    const std::string line = xpm[static_cast<std::size_t>(i)];
    std::istringstream rest(line.substr(1));
    std::string key, value;
    rest >> key >> value;
    colourOf[line[0]] = value;
  }
  return colourOf;
}

// Formats upper-case hex so results compare with the XPM's colour strings as text.
std::string HexColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", red, green, blue);
  return text;
}

// Reads the icon group header (reserved, type, image count) and the single entry's width, height,
// colour count, reserved byte, planes and bit count.
TEST(IconResource, GroupHoldsOneThirtyTwoPixelSixteenColourImage) {
  const auto group = ResourceBytes(RT_GROUP_ICON, IDI_APP_ICON, kJapanese);
  ASSERT_FALSE(group.empty()) << "no Japanese icon group 128";
  ResourceCursor in(group);
  EXPECT_EQ(in.Read<std::uint16_t>(), 0);
  EXPECT_EQ(in.Read<std::uint16_t>(), 1) << "type icon";
  ASSERT_EQ(in.Read<std::uint16_t>(), 1) << "images";
  EXPECT_EQ(in.Read<std::uint8_t>(), 32);
  EXPECT_EQ(in.Read<std::uint8_t>(), 32);
  EXPECT_EQ(in.Read<std::uint8_t>(), 16) << "colours";
  in.Read<std::uint8_t>();
  EXPECT_EQ(in.Read<std::uint16_t>(), 1) << "planes";
  EXPECT_EQ(in.Read<std::uint16_t>(), 4) << "bits a pixel";
}

// Finds the image through the group entry, then compares every pixel's palette colour and mask bit
// with the XPM.
TEST(IconResource, PixelsAndMaskAreTheXpmPixelMap) {
  const auto group = ResourceBytes(RT_GROUP_ICON, IDI_APP_ICON, kJapanese);
  ASSERT_FALSE(group.empty());
  // The group header is 6 bytes and the entry's fields before its image number take 12, so the
  // number starts at offset 18.
  ResourceCursor entry(group, 6 + 12);
  const unsigned imageId = entry.Read<std::uint16_t>();
  const auto image = ResourceBytes(RT_ICON, imageId, kJapanese);
  ASSERT_FALSE(image.empty()) << "image " << imageId;

  ResourceCursor in(image);
  // The bitmap header is 40 bytes; its height of 64 counts the colour image and the mask stacked.
  const auto headerSize = in.Read<std::uint32_t>();
  ASSERT_EQ(headerSize, 40u);
  ASSERT_EQ(in.Read<std::int32_t>(), 32);
  ASSERT_EQ(in.Read<std::int32_t>(), 64) << "colour image and mask";
  in.Read<std::uint16_t>();
  ASSERT_EQ(in.Read<std::uint16_t>(), 4);
  ASSERT_EQ(in.Read<std::uint32_t>(), 0u) << "uncompressed";
  // Skips the header's remaining five 32-bit fields, ending at byte 40 where the palette starts.
  in.Skip(20);
  // Sixteen palette entries, stored blue, green, red and one unused byte.
  std::array<std::string, 16> palette;
  for (std::string& colour : palette) {
    const auto blue = in.Read<std::uint8_t>();
    const auto green = in.Read<std::uint8_t>();
    const auto red = in.Read<std::uint8_t>();
    in.Read<std::uint8_t>();
    colour = HexColour(red, green, blue);
  }
  // The colour bits follow the palette directly.
  const std::size_t colourBits = in.Offset();
  // Each colour row of 32 pixels at 4 bits is 16 bytes, so the 32 rows take 512 bytes before the
  // mask.
  const std::size_t maskBits = colourBits + 16 * 32;

  const std::span<const char* const> xpm = AppIcon().xpm;
  int width = 0, height = 0, colours = 0;
  // The XPM's first string gives width, height and colour count; pixel rows start after the colour
  // lines.
  std::istringstream(xpm[0]) >> width >> height >> colours;
  ASSERT_EQ(width, 32);
  ASSERT_EQ(height, 32);
  const std::map<char, std::string> colourOf = XpmColours(xpm, colours);
  int transparent = 0;
  for (int y = 0; y < 32; ++y) {
    const std::string row = xpm[static_cast<std::size_t>(1 + colours + y)];
    // Both bitmaps store rows from the bottom, so XPM row 0 is stored row 31.
    const auto stored = static_cast<std::size_t>(31 - y);  // bottom row first
    for (int x = 0; x < 32; ++x) {
      const auto ux = static_cast<std::size_t>(x);
      // A mask row is 32 bits, 4 bytes, with the leftmost pixel in the high bit: pixel x = 5 is
      // bit 0x04 of byte 0.
      const auto maskByte = std::to_integer<unsigned>(image[maskBits + stored * 4 + ux / 8]);
      const bool masked = (maskByte & (0x80u >> (ux % 8))) != 0;
      // Two pixels share a byte, the even one in the high nibble: pixel x = 5 is the low nibble of
      // byte 2.
      const auto pair = std::to_integer<unsigned>(image[colourBits + stored * 16 + ux / 2]);
      const unsigned index = x % 2 == 0 ? pair >> 4 : pair & 0xF;
      const std::string& expected = colourOf.at(row[ux]);
      SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
      if (expected == "None") {
        ++transparent;
        EXPECT_TRUE(masked);
        EXPECT_EQ(index, 0u) << "a transparent pixel is black under its mask";
      } else {
        EXPECT_FALSE(masked);
        EXPECT_EQ(palette[index], expected);
      }
    }
  }
  // At least one transparent pixel must exist, so the mask branch is exercised.
  EXPECT_GT(transparent, 0);
}

// Reads the palette straight after the 40-byte header and compares it entry by entry with the
// standard sixteen colours in this order.
TEST(IconResource, PaletteIsTheStandardSixteenColours) {
  const auto group = ResourceBytes(RT_GROUP_ICON, IDI_APP_ICON, kJapanese);
  ASSERT_FALSE(group.empty());
  ResourceCursor entry(group, 6 + 12);
  const unsigned imageId = entry.Read<std::uint16_t>();
  const auto image = ResourceBytes(RT_ICON, imageId, kJapanese);
  // Guards the 40 header bytes and 64 palette bytes read below.
  ASSERT_GE(image.size(), 40u + 64u);
  constexpr std::array<COLORREF, 16> kStandard = {
      RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
      RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
      RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
      RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
  };
  ResourceCursor in(image, 40);
  for (const COLORREF colour : kStandard) {
    const auto blue = in.Read<std::uint8_t>();
    const auto green = in.Read<std::uint8_t>();
    const auto red = in.Read<std::uint8_t>();
    in.Read<std::uint8_t>();
    EXPECT_EQ(RGB(red, green, blue), colour);
  }
}

// LoadIconW must turn the resource into an icon handle; a null handle fails.
TEST(IconResource, SystemMakesAnIconOfItAtTheStandardSize) {
  const HICON icon = LoadIconW(ProgramFile(), MAKEINTRESOURCEW(IDI_APP_ICON));
  EXPECT_NE(icon, nullptr);
}

}  // namespace
}  // namespace fokuro::testing
