/*
 * Finds the font face named in a DLGTEMPLATEEX's bytes and builds a copy that names another face.
 * FindTemplateFontFace walks the header with a Reader whose reads fail, rather than run past the
 * end, and records where the face starts and where the 4-aligned controls start. WithFontFace
 * keeps the bytes before the face, writes the new face, pads to 4 and appends the controls
 * unchanged, so both calls must get the same bytes.
 */
#include "framework/win32/template_font_face.h"

#include <cstdint>

namespace framework::win32 {
namespace {

// 2+2 for version and signature, 4+4+4 for help id, extended style and style, then 2 each for item
// count, x, y, cx and cy: the menu field starts at 26.
constexpr std::size_t kFixedPart = 26;  // version .. cy
// DS_SETFONT: only with it does the header carry point size, weight, italic, character set and
// face.
constexpr std::uint32_t kSetFont = 0x40;
constexpr std::uint16_t kNumberFollows = 0xFFFF;

// Reads a template's little-endian fields without running past its end.
class Reader {
 public:
  explicit Reader(std::span<const std::byte> bytes) : m_bytes(bytes) {}

  std::size_t at() const { return m_at; }
  bool ok() const { return m_ok; }

  // Little-endian: bytes 0x34, 0x12 give 0x1234. On overrun it returns 0 and the reader stays
  // failed.
  std::uint16_t Word() {
    if (m_at + 2 > m_bytes.size()) {
      m_ok = false;
      return 0;
    }
    const auto low = std::to_integer<std::uint16_t>(m_bytes[m_at]);
    const auto high = std::to_integer<std::uint16_t>(m_bytes[m_at + 1]);
    m_at += 2;
    return static_cast<std::uint16_t>(low | (high << 8));
  }

  std::uint32_t DoubleWord() {
    const std::uint32_t low = Word();
    return low | (std::uint32_t{Word()} << 16);
  }

  // Stops at a zero unit or at a failed read; a cut-short string comes back partial with ok()
  // false.
  std::u16string String() {
    std::u16string text;
    while (m_ok) {
      const char16_t unit = Word();
      if (unit == 0) {
        break;
      }
      text.push_back(unit);
    }
    return text;
  }

  // A menu or class field: a string, or 0xFFFF and a number.
  void SkipNameOrNumber() {
    if (Word() == kNumberFollows) {
      Word();
      return;
    }
    m_at -= 2;
    String();
  }

  void Skip(std::size_t count) {
    // Once failed, the reader stays failed and the position no longer moves.
    m_ok = m_ok && m_at + count <= m_bytes.size();
    m_at += m_ok ? count : 0;
  }

 private:
  std::span<const std::byte> m_bytes;
  std::size_t m_at = 0;
  bool m_ok = true;
};

}  // namespace

std::optional<TemplateFontFace> FindTemplateFontFace(std::span<const std::byte> dialog) {
  Reader read(dialog);
  const std::uint16_t version = read.Word();
  const std::uint16_t signature = read.Word();
  read.DoubleWord();  // help id
  read.DoubleWord();  // extended style
  const std::uint32_t style = read.DoubleWord();
  // Version 1 with signature 0xFFFF marks the extended template.
  if (!read.ok() || version != 1 || signature != 0xFFFF || (style & kSetFont) == 0) {
    return std::nullopt;
  }
  // Five double words were read, so at() is 16 and this skips 10 bytes.
  read.Skip(kFixedPart - read.at());
  read.SkipNameOrNumber();  // menu
  read.SkipNameOrNumber();  // class
  read.String();            // title
  // Point size and weight take 2 bytes each; italic and character set take 1 each.
  read.Skip(6);             // point size, weight, italic, character set
  TemplateFontFace found{{}, read.at(), 0};
  found.face = read.String();
  if (!read.ok()) {
    return std::nullopt;
  }
  // Rounds up to a multiple of 4: an end at 77 or 80 gives 80.
  found.itemsOffset = (read.at() + 3) & ~std::size_t{3};
  if (found.itemsOffset > dialog.size()) {
    found.itemsOffset = dialog.size();  // no controls follow
  }
  return found;
}

std::vector<std::byte> WithFontFace(std::span<const std::byte> dialog,
                                    const TemplateFontFace& found, std::u16string_view face) {
  std::vector<std::byte> made(dialog.begin(),
                              dialog.begin() + static_cast<std::ptrdiff_t>(found.faceOffset));
  for (const char16_t unit : face) {
    made.push_back(static_cast<std::byte>(unit & 0xFF));
    made.push_back(static_cast<std::byte>(unit >> 8));
  }
  // The UTF-16 terminator the template's strings need.
  made.insert(made.end(), 2, std::byte{0});
  // The controls are aligned to 4 from the template's start, which stays aligned.
  made.resize((made.size() + 3) & ~std::size_t{3}, std::byte{0});
  made.insert(made.end(), dialog.begin() + static_cast<std::ptrdiff_t>(found.itemsOffset),
              dialog.end());
  return made;
}

}  // namespace framework::win32
