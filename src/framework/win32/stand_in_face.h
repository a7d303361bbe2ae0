// The face a dialog is made with when the face its template names is not installed, as on a
// Western system without the Japanese fonts, where the system's fallback face has no glyph for
// the texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework::win32 {

bool FaceInstalled(std::wstring_view face);

// The first of the usual Japanese Gothic faces of Windows and Wine that is installed, draws
// every character of `texts` and gives every half-width character one width, as the
// template's face does; nothing when none does.
std::optional<std::wstring> StandInFace(int pointSize, const std::vector<std::wstring>& texts);

}  // namespace framework::win32
