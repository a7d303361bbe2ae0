// The colours of the user's desktop, worked out from what the desktops write down: KDE's
// colour scheme (kdeglobals), the settings portal's appearance (colour scheme and contrast),
// and GTK's theme name and dark preference. Pure: the caller reads the files and the portal.
//
//   DesktopColours({.currentDesktop = "KDE", .kdeGlobals = "[Colors:Window]\n..."})
//       -> the scheme's colours, bevels derived from them
//   DesktopColours({.gtkTheme = "Adwaita:dark"})            -> Adwaita's dark colours
//   DesktopColours({.portalContrast = 1})                    -> black on white, 21 : 1
//   DesktopColours({})                                       -> nullopt: the classic look
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace framework::qt {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(Rgb, Rgb) = default;
};

// WCAG 2's contrast ratio, from 1 (the same luminance) to 21 (black on white).
double ContrastRatio(Rgb first, Rgb second);

// What the desktop says; an empty text or no value where it says nothing.
struct DesktopSettings {
  std::optional<std::uint32_t> portalColorScheme = {};  // 0 no preference, 1 dark, 2 light
  std::optional<std::uint32_t> portalContrast = {};     // 0 normal, 1 high
  std::string currentDesktop = {};                      // XDG_CURRENT_DESKTOP
  std::string kdeGlobals = {};                          // the text of kdeglobals
  std::string gtkTheme = {};                            // GTK_THEME
  std::string gtkSettings = {};                         // the text of gtk-3.0/settings.ini
};

// Every colour the classic three-dimensional look draws with.
struct Colours {
  Rgb window, windowText;
  Rgb button, buttonText;
  Rgb base, text;
  Rgb highlight, highlightedText;
  // The bevels: light and midlight on the lit edges, mid, dark and shadow on the others.
  Rgb light, midlight, mid, dark, shadow;
  bool highContrast = false;
  friend bool operator==(const Colours&, const Colours&) = default;
};

// Whether kdeglobals and GTK's settings file can count, so that the caller reads them only then:
// kdeglobals on KDE, the settings file where GTK_THEME does not overrule it.
bool KdeGlobalsCount(const DesktopSettings& settings);
bool GtkSettingsCount(const DesktopSettings& settings);

// The desktop's colours, or nullopt where it asks for nothing but the default light look.
std::optional<Colours> DesktopColours(const DesktopSettings& settings);

}  // namespace framework::qt
