// A fontconfig configuration of the program's own: the faces its windows name and the
// system's rendering settings, nothing else. Made current before the application object, it
// spares the start the parse of the system's whole configuration and the toolkit the
// registration of every installed font. It lives in this process only: the program's
// children read the system's configuration as before.
#pragma once

#include <span>
#include <string_view>

namespace framework::qt {

// Makes the configuration fontconfig's current one and returns true. Leaves fontconfig to
// load the system's configuration and returns false when FONTCONFIG_FILE names one, when
// none of the faces is installed, or when fontconfig fails.
//
// Fonts are those of the faces, taken from the system's font caches. Rendering settings are
// the system's rendering files (conf.d, numbers 00 to 29 by fontconfig's own convention)
// and the user's fontconfig files. Faces are compared as fontconfig compares family names.
bool InstallOwnFontConfig(std::span<const std::string_view> faces);

}  // namespace framework::qt
