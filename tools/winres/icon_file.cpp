/*
 * Converts a one-character-a-pixel XPM, given as its array of strings, into the bytes of a .ico
 * file holding one 4-bit image. ReadPixelMap parses the header, the colour lines and the rows into
 * a PixelMap that maps each pixel character to a palette index or to transparency, and
 * PaletteIndex matches each colour exactly against the 16-entry table. IconFileFromXpm packs the
 * pixels into a bottom-up 4-bit colour plane and a 1-bit mask, then writes the icon directory, a
 * 40-byte bitmap header, the palette and both planes in that order. Malformed input throws
 * std::runtime_error.
 */
#include "icon_file.h"

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace fokuro::winres {
namespace {

// The standard 16-colour palette in its index order, as 0xRRGGBB.
constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// The rows are views into the caller's strings, so the XPM array must outlive the map.
struct PixelMap {
  int width = 0;
  int height = 0;
  std::map<char, std::optional<std::uint8_t>> indexOf;  // nullopt: transparent
  std::vector<std::string_view> rows;
};

// Only an exact match is accepted: "#808080" gives index 8, while a near colour such as "#818181"
// throws.
std::uint8_t PaletteIndex(std::string_view colour) {
  if (colour.size() != 7 || colour[0] != '#') {
    throw std::runtime_error("XPM colour is not #RRGGBB: " + std::string(colour));
  }
  const std::uint32_t rgb =
      static_cast<std::uint32_t>(std::stoul(std::string(colour.substr(1)), nullptr, 16));
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    if (kPalette[i] == rgb) {
      return static_cast<std::uint8_t>(i);
    }
  }
  throw std::runtime_error("XPM colour outside the 16-colour palette: " + std::string(colour));
}

// The header reads "width height colours 1", and the string count must match it exactly: "16 16 3
// 1" needs 1 + 3 + 16 = 20 strings.
PixelMap ReadPixelMap(std::span<const char* const> xpm) {
  PixelMap map;
  int colours = 0;
  int charsPerPixel = 0;
  if (xpm.empty() ||
      !(std::istringstream(xpm[0]) >> map.width >> map.height >> colours >> charsPerPixel) ||
      charsPerPixel != 1 ||
      xpm.size() != 1 + static_cast<std::size_t>(colours) + static_cast<std::size_t>(map.height)) {
    throw std::runtime_error("XPM header is not a one-character-a-pixel map");
  }
  for (int i = 1; i <= colours; ++i) {
    const std::string_view line = xpm[static_cast<std::size_t>(i)];
    // The first character of a colour line is the pixel key; the rest must read "c VALUE".
    std::istringstream rest{std::string(line.substr(1))};
    std::string key, value;
    if (!(rest >> key >> value) || key != "c") {
      throw std::runtime_error("XPM colour line without a c key");
    }
    // A key that repeats on a later colour line overwrites the earlier one.
    map.indexOf[line[0]] =
        value == "None" ? std::nullopt : std::optional<std::uint8_t>(PaletteIndex(value));
  }
  // The header count already fixes the number of rows, so only each row's width is checked here.
  for (std::size_t i = 1 + static_cast<std::size_t>(colours); i < xpm.size(); ++i) {
    map.rows.emplace_back(xpm[i]);
    if (map.rows.back().size() != static_cast<std::size_t>(map.width)) {
      throw std::runtime_error("XPM row of the wrong width");
    }
  }
  return map;
}

// Little-endian, as the icon and bitmap headers need.
void PutU16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

}  // namespace

std::vector<std::uint8_t> IconFileFromXpm(std::span<const char* const> xpm) {
  const PixelMap map = ReadPixelMap(xpm);
  const auto width = static_cast<std::size_t>(map.width);
  const auto height = static_cast<std::size_t>(map.height);
  // Rows of both the colour image and the mask are padded to whole 32-bit words and stored
  // bottom row first.
  const std::size_t colourStride = (width * 4 + 31) / 32 * 4;
  // For width 16 the colour stride is (64 + 31) / 32 * 4 = 8 bytes and the mask stride is (16 +
  // 31) / 32 * 4 = 4 bytes; for width 40 they are 20 and 8.
  const std::size_t maskStride = (width + 31) / 32 * 4;
  std::vector<std::uint8_t> colourBits(colourStride * height, 0);
  std::vector<std::uint8_t> maskBits(maskStride * height, 0);
  for (std::size_t y = 0; y < height; ++y) {
    // The top XPM row (y = 0) is stored last.
    const std::size_t row = height - 1 - y;
    for (std::size_t x = 0; x < width; ++x) {
      // A pixel character with no colour line makes at() throw std::out_of_range.
      const std::optional<std::uint8_t> index = map.indexOf.at(map.rows[y][x]);
      if (index) {
        // Even columns fill the high nibble: index 9 at x = 0 and index 4 at x = 1 make the byte
        // 0x94.
        const int shift = x % 2 == 0 ? 4 : 0;
        colourBits[row * colourStride + x / 2] |= static_cast<std::uint8_t>(*index << shift);
      } else {
        // Transparent: mask bit set over a black (index 0) pixel.
        maskBits[row * maskStride + x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
      }
    }
  }

  constexpr std::uint32_t kHeaderSize = 40;
  // For a 16 by 16 map this is 40 + 64 + 128 + 64 = 296 bytes.
  const auto imageSize = static_cast<std::uint32_t>(kHeaderSize + kPalette.size() * 4 +
                                                    colourBits.size() + maskBits.size());
  std::vector<std::uint8_t> out;
  // Icon directory with one entry, the image right after it.
  PutU16(out, 0);
  PutU16(out, 1);  // icon
  PutU16(out, 1);  // one image
  out.push_back(static_cast<std::uint8_t>(width));
  out.push_back(static_cast<std::uint8_t>(height));
  out.push_back(16);  // colours
  // Reserved byte, zero.
  out.push_back(0);
  PutU16(out, 1);  // planes
  PutU16(out, 4);  // bits a pixel
  PutU32(out, imageSize);
  // Offset of the image: the 6-byte directory header plus one 16-byte entry.
  PutU32(out, 6 + 16);
  // The image: a bitmap header whose height counts the colour image and the mask together.
  PutU32(out, kHeaderSize);
  PutU32(out, static_cast<std::uint32_t>(width));
  PutU32(out, static_cast<std::uint32_t>(height * 2));
  PutU16(out, 1);
  PutU16(out, 4);
  PutU32(out, 0);  // uncompressed
  // Size of the pixel data, both planes together.
  PutU32(out, static_cast<std::uint32_t>(colourBits.size() + maskBits.size()));
  PutU32(out, 0);
  PutU32(out, 0);
  // Zero colours used means the full 16-entry palette for 4 bits a pixel.
  PutU32(out, 0);
  PutU32(out, 0);
  // Each entry is stored blue, green, red, then a zero byte, the reverse of the table's 0xRRGGBB
  // order.
  for (const std::uint32_t rgb : kPalette) {
    out.push_back(static_cast<std::uint8_t>(rgb & 0xFF));
    out.push_back(static_cast<std::uint8_t>((rgb >> 8) & 0xFF));
    out.push_back(static_cast<std::uint8_t>((rgb >> 16) & 0xFF));
    out.push_back(0);
  }
  // The colour plane comes before the mask, matching the doubled height in the header.
  out.insert(out.end(), colourBits.begin(), colourBits.end());
  out.insert(out.end(), maskBits.begin(), maskBits.end());
  return out;
}

}  // namespace fokuro::winres
