// The dialog's font and the base units its dialog units are counted in.
#pragma once

#include <QFont>

#include <array>
#include <string_view>

#include "framework/dialog_manager/dialog_geometry.h"
#include "framework/dialog_template.h"

namespace framework::qt {

// Japanese Gothic faces whose half-width characters all have one width, in the order the
// window takes them when the template's face is missing (fonts-ipafont-gothic, -ipaexfont).
inline constexpr std::array<std::string_view, 2> kJapaneseGothicFallbacks{"IPAGothic",
                                                                          "IPAexGothic"};

// The template's face when the system has it, else the first Japanese Gothic fallback.
QFont DialogFont(const framework::DialogFont& font);

BaseUnits BaseUnitsOf(const QFont& font);

}  // namespace framework::qt
