// The font face a dialog template (DLGTEMPLATEEX) names, read and replaced in its bytes, so
// that a window can be made from its own resource with another face and nothing else changed.
//
//   FindTemplateFontFace(bytes)->face            == u"ＭＳ ゴシック"
//   WithFontFace(bytes, *found, u"IPAGothic")   the same template naming IPAGothic
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace framework::win32 {

struct TemplateFontFace {
  std::u16string face;
  std::size_t faceOffset;   // where the face's first character starts
  std::size_t itemsOffset;  // where the controls start (after the face, aligned to 4)
};

// Nothing for a template that is not DLGTEMPLATEEX, names no font, or is cut short.
std::optional<TemplateFontFace> FindTemplateFontFace(std::span<const std::byte> dialog);

std::vector<std::byte> WithFontFace(std::span<const std::byte> dialog,
                                    const TemplateFontFace& found, std::u16string_view face);

}  // namespace framework::win32
