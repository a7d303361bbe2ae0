/*
 * Picks a Japanese Gothic face to stand in for a dialog's missing one. StandInFace walks the
 * candidate list in order and skips faces the font enumerator does not report. It selects each
 * remaining face at the dialog's point size on the screen context. It accepts the first face whose
 * half-width characters all share one width and whose glyphs cover every shown text.
 */
#include "framework/win32/stand_in_face.h"

#include <windows.h>

#include <algorithm>
#include <array>

namespace framework::win32 {
namespace {

// "ＭＳ ゴシック" by its English name first, then the faces Windows' Japanese supplemental
// fonts and Linux distributions (which Wine uses) bring.
constexpr std::array kJapaneseGothicFaces = {
    L"MS Gothic",   L"BIZ UDGothic", L"IPAGothic",
    L"TakaoGothic", L"VL Gothic",    L"Noto Sans Mono CJK JP",
};

// The screen's context with a font of `face` at `pointSize` selected, released with it.
class FontOnScreen {
 public:
  FontOnScreen(std::wstring_view face, int pointSize) : m_screen(GetDC(nullptr)) {
    LOGFONTW description{};
    // A negative height asks for the character height, converted from points through the screen's
    // vertical DPI: 9 pt at 96 dpi gives MulDiv(9, 96, 72) = 12, so -12.
    description.lfHeight = -MulDiv(pointSize, GetDeviceCaps(m_screen, LOGPIXELSY), 72);
    description.lfCharSet = DEFAULT_CHARSET;
    // Copies at most 31 characters, so the zero-filled struct keeps its terminator.
    face.copy(description.lfFaceName, LF_FACESIZE - 1);
    m_font = CreateFontIndirectW(&description);
    m_previous = SelectObject(m_screen, m_font);
  }
  // Reselecting the previous font first frees ours from the context, so DeleteObject can delete
  // it.
  ~FontOnScreen() {
    SelectObject(m_screen, m_previous);
    DeleteObject(m_font);
    ReleaseDC(nullptr, m_screen);
  }
  FontOnScreen(const FontOnScreen&) = delete;
  FontOnScreen& operator=(const FontOnScreen&) = delete;

  HDC dc() const { return m_screen; }

 private:
  HDC m_screen;
  HFONT m_font = nullptr;
  HGDIOBJ m_previous = nullptr;
};

bool DrawsEveryCharacter(HDC dc, const std::wstring& text) {
  std::vector<WORD> glyphs(text.size());
  if (GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                       GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR) {
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Line breaks are laid out, not drawn.
    if (glyphs[i] == 0xFFFF && text[i] >= L' ') {
      return false;
    }
  }
  return true;
}

// ASCII and the half-width katakana.
bool HalfWidthCharactersShareOneWidth(HDC dc) {
  // There are 95 ASCII slots (0x20–0x7E) followed by 63 katakana slots (0xFF61–0xFF9F), all
  // compared with widths[0], the space's width.
  std::array<INT, (0x7E - 0x20 + 1) + (0xFF9F - 0xFF61 + 1)> widths{};
  if (!GetCharWidth32W(dc, 0x20, 0x7E, widths.data()) ||
      !GetCharWidth32W(dc, 0xFF61, 0xFF9F, widths.data() + (0x7E - 0x20 + 1))) {
    return false;
  }
  return std::all_of(widths.begin(), widths.end(), [&](INT w) { return w == widths[0]; });
}

}  // namespace

bool FaceInstalled(std::wstring_view face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  const HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(
      screen, &wanted,
      [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM result) -> int {
        *reinterpret_cast<bool*>(result) = true;
        return 0;  // one is enough
      },
      reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

std::optional<std::wstring> StandInFace(int pointSize, const std::vector<std::wstring>& texts) {
  for (const wchar_t* face : kJapaneseGothicFaces) {
    if (!FaceInstalled(face)) {
      continue;
    }
    const FontOnScreen font(face, pointSize);
    if (HalfWidthCharactersShareOneWidth(font.dc()) &&
        std::all_of(texts.begin(), texts.end(), [&](const std::wstring& text) {
          return DrawsEveryCharacter(font.dc(), text);
        })) {
      return face;
    }
  }
  return std::nullopt;
}

}  // namespace framework::win32
