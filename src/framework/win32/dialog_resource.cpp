#include "framework/win32/dialog_resource.h"

#include <optional>
#include <span>
#include <string>

#include "framework/win32/stand_in_face.h"
#include "framework/win32/template_font_face.h"
#include "framework/win32/wide_text.h"

namespace framework::win32 {
namespace {

// The dialog's title plus each control's text except icon pictures', widened for the glyph check.
std::vector<std::wstring> ShownTexts(const DialogTemplate& dialog) {
  std::vector<std::wstring> texts{Wide(dialog.title)};
  for (const ControlTemplate& control : dialog.controls) {
    if (control.kind != ControlKind::IconPicture) {
      texts.push_back(Wide(control.text));
    }
  }
  return texts;
}

}  // namespace

DialogResource::DialogResource(HINSTANCE module, const DialogTemplate& dialog) {
  const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(dialog.id), MAKEINTRESOURCEW(5));
  const void* bytes = found != nullptr ? LockResource(LoadResource(module, found)) : nullptr;
  if (bytes == nullptr) {
    return;
  }
  // Set before the font checks so that each early return keeps the compiled template.
  m_template = static_cast<const DLGTEMPLATE*>(bytes);
  const std::span compiled(static_cast<const std::byte*>(bytes), SizeofResource(module, found));
  const std::optional<TemplateFontFace> font = FindTemplateFontFace(compiled);
  if (!font) {
    return;
  }
  const std::wstring named(font->face.begin(), font->face.end());
  if (FaceInstalled(named)) {
    return;
  }
  if (const std::optional<std::wstring> face =
          StandInFace(dialog.font.pointSize, ShownTexts(dialog))) {
    // m_copy owns the rewritten bytes that m_template now points into.
    m_copy = WithFontFace(compiled, *font, std::u16string(face->begin(), face->end()));
    m_template = reinterpret_cast<const DLGTEMPLATE*>(m_copy.data());
  }
}

}  // namespace framework::win32
