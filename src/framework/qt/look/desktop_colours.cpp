/*
 * Works out the window's colours from the desktop's settings. On KDE it uses the KDE colour
 * scheme; otherwise it picks a dark or high-contrast palette from the GTK theme name, the GTK
 * settings file and the portal's preferences. Each palette passes through Finished, which moves
 * any text colour lacking contrast against its backgrounds to black or white, then derives the
 * bevel shades from the button face. Nothing is returned when neither dark nor high contrast is
 * asked for and no KDE scheme was read.
 */
#include "framework/qt/look/desktop_colours.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <string_view>
#include <utility>

namespace framework::qt {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
// WCAG: 7 : 1 for enhanced contrast (AAA), 4.5 : 1 for the minimum (AA).
constexpr double kHighContrast = 7.0;
constexpr double kReadable = 4.5;

// GTK's Adwaita-dark and HighContrast colours: what GNOME draws with when it asks for them.
constexpr Rgb kAdwaitaDarkWindow{0x35, 0x35, 0x35};
constexpr Rgb kAdwaitaDarkText{0xee, 0xee, 0xec};
constexpr Rgb kAdwaitaDarkBase{0x2d, 0x2d, 0x2d};
constexpr Rgb kAdwaitaDarkSelection{0x15, 0x53, 0x9e};

// Converts an sRGB channel to linear light for the luminance formula: 0 stays 0, 255 becomes 1,
// and 128 becomes about 0.216.
double Channel(std::uint8_t value) {
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Weights the linear channels by the eye's sensitivity, so white is 1, black is 0 and pure green
// is about 0.715.
double Luminance(Rgb colour) {
  return 0.2126 * Channel(colour.red) + 0.7152 * Channel(colour.green) +
         0.0722 * Channel(colour.blue);
}

std::uint8_t MixChannel(std::uint8_t from, std::uint8_t to, double share) {
  // The channels are promoted to int, so the difference may be negative; for example, from 200 to
  // 0 at share 0.5 gives 100.
  return static_cast<std::uint8_t>(std::lround(from + (to - from) * share));
}

Rgb Mix(Rgb from, Rgb to, double share) {
  return {MixChannel(from.red, to.red, share), MixChannel(from.green, to.green, share),
          MixChannel(from.blue, to.blue, share)};
}

Rgb Scaled(Rgb colour, double factor) {
  const auto scale = [factor](std::uint8_t c) {
    // The clamp stops brightening from wrapping around: 200 × 1.5 = 300 becomes 255.
    return static_cast<std::uint8_t>(std::min(255L, std::lround(c * factor)));
  };
  return {scale(colour.red), scale(colour.green), scale(colour.blue)};
}

// The colour itself where it stands out enough from every background, else black or white,
// whichever stands out more.
template <typename... Backgrounds>
Rgb Readable(Rgb colour, double least, Backgrounds... backgrounds) {
  // The fold requires the colour to meet the ratio against every background at once.
  if (((ContrastRatio(colour, backgrounds) >= least) && ...)) {
    return colour;
  }
  // Each fallback is judged by its worst background, so black wins only if its weakest contrast is
  // at least white's.
  const double onBlack = std::min({ContrastRatio(kBlack, backgrounds)...});
  const double onWhite = std::min({ContrastRatio(kWhite, backgrounds)...});
  return onBlack >= onWhite ? kBlack : kWhite;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string_view Trimmed(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && space(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && space(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// "[Group]" and "key=value" lines, as KDE and GTK write them; later lines win.
using IniFile = std::map<std::pair<std::string, std::string>, std::string>;

IniFile ParseIni(std::string_view text) {
  IniFile values;
  std::string group;
  while (!text.empty()) {
    // find gives npos on the last line, and min turns that into the text's end.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = Trimmed(text.substr(0, end));
    // The + 1 skips the newline. On the last line end equals the size, and min keeps the prefix
    // removal within the text.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty() || line.front() == '#' || line.front() == ';') {
      continue;
    }
    // A bracketed line names the group for the keys that follow; keys before any group go under
    // the empty group name.
    if (line.front() == '[' && line.back() == ']') {
      group = std::string(line.substr(1, line.size() - 2));
      continue;
    }
    if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
      // Only the first '=' splits the line, so a value may itself contain '='. Lines without '='
      // are dropped.
      values[{group, std::string(Trimmed(line.substr(0, equals)))}] =
          std::string(Trimmed(line.substr(equals + 1)));
    }
  }
  return values;
}

std::optional<std::string> Value(const IniFile& file, const char* group, const char* key) {
  const auto found = file.find({group, key});
  if (found == file.end()) {
    return std::nullopt;
  }
  return found->second;
}

// KDE writes "r,g,b" (and accepts "#rrggbb").
std::optional<Rgb> ParseColour(std::string_view text) {
  std::array<int, 3> parts{};
  // In the #rrggbb form, each pair must be consumed whole as hex, so '#12zz56' fails.
  if (text.size() == 7 && text.front() == '#') {
    for (std::size_t i = 0; i < 3; ++i) {
      const char* from = text.data() + 1 + 2 * i;
      if (std::from_chars(from, from + 2, parts[i], 16).ptr != from + 2) {
        return std::nullopt;
      }
    }
  } else {
    for (std::size_t i = 0; i < 3; ++i) {
      text = Trimmed(text);
      // Decimal parts must be 0 to 255 and separated by commas, with spaces allowed. Anything
      // after the third part is ignored, so '10, 20, 30, 40' reads as 10, 20, 30.
      const auto [next, error] = std::from_chars(text.data(), text.data() + text.size(), parts[i]);
      if (error != std::errc{} || parts[i] < 0 || parts[i] > 255) {
        return std::nullopt;
      }
      text.remove_prefix(static_cast<std::size_t>(next - text.data()));
      text = Trimmed(text);
      if (i < 2) {
        if (text.empty() || text.front() != ',') {
          return std::nullopt;
        }
        text.remove_prefix(1);
      }
    }
  }
  return Rgb{static_cast<std::uint8_t>(parts[0]), static_cast<std::uint8_t>(parts[1]),
             static_cast<std::uint8_t>(parts[2])};
}

std::optional<Rgb> KdeColour(const IniFile& file, const char* set, const char* role) {
  const std::optional<std::string> value = Value(file, set, role);
  return value ? ParseColour(*value) : std::nullopt;
}

// The KDE scheme's colour sets: Window for the face, Button, View for fields, Selection.
std::optional<Colours> KdeScheme(const IniFile& file, bool& highContrast) {
  // The Window background and foreground are required. Without them the scheme is discarded and
  // the GTK and portal rules decide.
  const std::optional<Rgb> window = KdeColour(file, "Colors:Window", "BackgroundNormal");
  const std::optional<Rgb> windowText = KdeColour(file, "Colors:Window", "ForegroundNormal");
  if (!window || !windowText) {
    return std::nullopt;
  }
  Colours colours{};
  colours.window = *window;
  colours.windowText = *windowText;
  // Missing sets fall back to the window colours. The selection falls back to the view's text and
  // base swapped, so selected text looks like inverted field text.
  colours.button = KdeColour(file, "Colors:Button", "BackgroundNormal").value_or(*window);
  colours.buttonText = KdeColour(file, "Colors:Button", "ForegroundNormal").value_or(*windowText);
  colours.base = KdeColour(file, "Colors:View", "BackgroundNormal").value_or(*window);
  colours.text = KdeColour(file, "Colors:View", "ForegroundNormal").value_or(*windowText);
  colours.highlight =
      KdeColour(file, "Colors:Selection", "BackgroundNormal").value_or(colours.text);
  colours.highlightedText =
      KdeColour(file, "Colors:Selection", "ForegroundNormal").value_or(colours.base);
  const std::string name = Lower(Value(file, "General", "ColorScheme").value_or(""));
  // A high-contrast flag already set by the portal stays set; otherwise a scheme name containing
  // 'contrast', in any case, turns it on.
  highContrast = highContrast || name.find("contrast") != std::string::npos;
  return colours;
}

Colours Uniform(Rgb face, Rgb ink, Rgb base, Rgb selection, Rgb selected) {
  Colours colours{};
  colours.window = colours.button = face;
  colours.windowText = colours.buttonText = colours.text = ink;
  colours.base = base;
  colours.highlight = selection;
  colours.highlightedText = selected;
  return colours;
}

bool Truthy(std::string_view value) {
  const std::string lower = Lower(value);
  // The comparison ignores case; any other word is false.
  return lower == "1" || lower == "true" || lower == "yes";
}

// The bevels and the text, made to stand out from the faces they are drawn on.
Colours Finished(Colours colours, bool highContrast) {
  // Text colours are corrected first, because the bevels below are derived from the corrected
  // button text.
  const double least = highContrast ? kHighContrast : kReadable;
  colours.windowText = Readable(colours.windowText, least, colours.window);
  colours.buttonText = Readable(colours.buttonText, least, colours.button);
  // The text is drawn on fields and, read-only, on the face.
  colours.text = Readable(colours.text, least, colours.base, colours.window);
  colours.highlightedText = Readable(colours.highlightedText, least, colours.highlight);
  colours.highContrast = highContrast;
  const Rgb face = colours.button;
  if (highContrast) {
    // Each bevel keeps a line in the text's colour, on a face of any colour, black included.
    const Rgb ink = Readable(colours.buttonText, kHighContrast, face, colours.window);
    colours.light = colours.shadow = ink;
    colours.midlight = face;
    // On a black face with white ink, mid and dark become 128 per channel (127.5 rounded away from
    // zero).
    colours.mid = colours.dark = Mix(face, ink, 0.5);
  } else if (Luminance(face) < 0.18) {
    // On a dark face, darker lines barely show: the lit edges take the text's colour.
    colours.light = Mix(face, colours.buttonText, 0.45);
    // On a face darker than luminance 0.18, the lit edges blend toward the text and the shaded
    // ones toward black. For example, face 53 with text 238 gives light 53 + 185 × 0.45, which
    // rounds to 136 per channel.
    colours.midlight = Mix(face, colours.buttonText, 0.2);
    colours.mid = Mix(face, kBlack, 0.3);
    colours.dark = Mix(face, kBlack, 0.5);
    colours.shadow = Mix(face, kBlack, 0.75);
  } else {
    // On a light face of 192, this gives light 255 (clamped from 288), midlight 224, mid 128, dark
    // 96 and a black shadow.
    colours.light = Scaled(face, 1.5);
    colours.midlight = Mix(face, colours.light, 0.5);
    colours.mid = Scaled(face, 2.0 / 3.0);
    colours.dark = Scaled(face, 0.5);
    colours.shadow = kBlack;
  }
  return colours;
}

}  // namespace

double ContrastRatio(Rgb first, Rgb second) {
  const double a = Luminance(first);
  const double b = Luminance(second);
  // The WCAG ratio runs from 1 for equal colours to 21 for black on white, that is (1 + 0.05) / (0
  // + 0.05).
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool KdeGlobalsCount(const DesktopSettings& settings) {
  // Matches 'kde' anywhere in the desktop name, in any case.
  return Lower(settings.currentDesktop).find("kde") != std::string::npos;
}

bool GtkSettingsCount(const DesktopSettings& settings) {
  // GTK_THEME wins over the settings file, as in GTK itself.
  return settings.gtkTheme.empty();
}

std::optional<Colours> DesktopColours(const DesktopSettings& settings) {
  // Only a portal contrast of exactly 1 turns high contrast on; a missing value counts as 0.
  bool highContrast = settings.portalContrast.value_or(0) == 1;

  if (KdeGlobalsCount(settings)) {
    // A KDE scheme lacking its window colours falls through to the GTK rules, leaving the portal's
    // contrast flag unchanged.
    if (std::optional<Colours> scheme = KdeScheme(ParseIni(settings.kdeGlobals), highContrast)) {
      return Finished(*scheme, highContrast);
    }
  }

  // When GTK_THEME is set, its name is used and the settings file is not read. Otherwise the
  // file's theme name replaces it, becoming empty if the file names none.
  std::string theme = settings.gtkTheme;
  bool dark = false;
  if (GtkSettingsCount(settings)) {
    const IniFile gtkSettings = ParseIni(settings.gtkSettings);
    theme = Value(gtkSettings, "Settings", "gtk-theme-name").value_or("");
    dark = Truthy(Value(gtkSettings, "Settings", "gtk-application-prefer-dark-theme").value_or(""));
  }
  const std::string name = Lower(theme);
  dark = dark || name.find("dark") != std::string::npos;
  if (name.find("highcontrast") != std::string::npos) {
    highContrast = true;
    // A high-contrast theme decides darkness by 'inverse' alone, overriding both the prefer-dark
    // setting and a 'dark' in its name.
    dark = name.find("inverse") != std::string::npos;
  }
  // The portal speaks for the desktop as it is now.
  if (settings.portalColorScheme == 1U) {
    dark = true;
  } else if (settings.portalColorScheme == 2U) {
    dark = false;
  }

  if (highContrast) {
    // High contrast uses pure black and white, with the selection drawn as the inverse of the
    // face.
    return dark ? Finished(Uniform(kBlack, kWhite, kBlack, kWhite, kBlack), true)
                : Finished(Uniform(kWhite, kBlack, kWhite, kBlack, kWhite), true);
  }
  if (dark) {
    return Finished(Uniform(kAdwaitaDarkWindow, kAdwaitaDarkText, kAdwaitaDarkBase,
                            kAdwaitaDarkSelection, kWhite),
                    false);
  }
  // When neither dark nor high contrast is asked for, no colours are given.
  return std::nullopt;
}

}  // namespace framework::qt
