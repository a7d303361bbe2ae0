// A Windows icon file (.ico) made from the program's XPM pixel map.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fokuro::winres {

// One 4-bit image in the standard 16-colour palette with its transparency mask. Throws
// std::runtime_error when the map is not one character a pixel or uses a colour outside
// that palette.
std::vector<std::uint8_t> IconFileFromXpm(std::span<const char* const> xpm);

}  // namespace fokuro::winres
