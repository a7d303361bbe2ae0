/*
 * Checks that DesktopColours turns desktop settings into a palette only when some setting asks for
 * a dark or high-contrast look. The settings checked are the portal's colour scheme and contrast,
 * KDE's kdeglobals on a KDE desktop, GTK_THEME and the GTK settings file. Each palette that comes
 * back must meet WCAG contrast floors for text and bevels. Other tests check that a readable KDE
 * scheme keeps its own colours, that malformed kdeglobals gives no palette, and that ContrastRatio
 * reproduces the WCAG figures.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/qt/look/desktop_colours.h"
#include "named_rows.h"

namespace framework::qt {
namespace {

// Black and white are the two ends of ContrastRatio's scale, 21 to 1.
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// A dark KDE scheme written as decimal triples. Its Window background becomes kBreezeWindow.
const std::string kBreezeDark = R"([General]
ColorScheme=BreezeDark

[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241

[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=252,252,252

[Colors:View]
BackgroundNormal=35,38,41
ForegroundNormal=239,240,241

[Colors:Window]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
)";

// Yellow on black, with a selection and a view text that on their own fall short of 7 : 1.
const std::string kYellowOnBlack = R"([General]
ColorScheme=HighContrastYellow
[Colors:Window]
BackgroundNormal=0,0,0
ForegroundNormal=255,255,0
[Colors:Button]
BackgroundNormal=0,0,0
ForegroundNormal=255,255,0
[Colors:View]
BackgroundNormal=0,0,0
ForegroundNormal=90,90,90
[Colors:Selection]
BackgroundNormal=0,0,160
ForegroundNormal=60,60,60
)";

// A light scheme whose button face is black: bevels derived by darkening it would vanish.
const std::string kBlackButtons = R"([Colors:Window]
BackgroundNormal=#f0f0f0
ForegroundNormal=#000000
[Colors:Button]
BackgroundNormal=#000000
ForegroundNormal=#ffffff
)";

// One row is one settings case plus the contrast floors its palette must reach.
struct LookRow : fokuro::testing::NamedRow {
  DesktopSettings settings;
  std::optional<Rgb> window;  // nullopt: the default light look, no colours of the program's
  double leastTextContrast;
  // Only the strongest bevel line is checked, so the other lines may sit close to the face.
  double leastBevelContrast;  // the brightest-against-face line of the bevels
};

class DesktopColoursTest : public ::testing::TestWithParam<LookRow> {};

// Returns the highest contrast of any of the five bevel colours against the button face.
double BestBevel(const Colours& colours) {
  double best = 0;
  for (const Rgb line :
       {colours.light, colours.midlight, colours.mid, colours.dark, colours.shadow}) {
    best = std::max(best, ContrastRatio(line, colours.button));
  }
  return best;
}

// Rows expecting no palette stop after the has_value check. Every other row checks text on each
// background it is drawn over, then the bevels.
TEST_P(DesktopColoursTest, TakesTheDesktopsFaceAndKeepsEverythingReadable) {
  const LookRow& row = GetParam();
  const std::optional<Colours> colours = DesktopColours(row.settings);
  // ASSERT ends the test here, so a missing or unexpected palette is never dereferenced.
  ASSERT_EQ(colours.has_value(), row.window.has_value());
  if (!colours) {
    return;
  }
  EXPECT_EQ(colours->window, *row.window);
  // Normal rows use 4.5 and 3 as their floors, while high-contrast rows use 7 for both.
  EXPECT_GE(ContrastRatio(colours->windowText, colours->window), row.leastTextContrast);
  EXPECT_GE(ContrastRatio(colours->buttonText, colours->button), row.leastTextContrast);
  EXPECT_GE(ContrastRatio(colours->text, colours->base), row.leastTextContrast);
  // Read-only fields show the text on the face.
  EXPECT_GE(ContrastRatio(colours->text, colours->window), row.leastTextContrast);
  EXPECT_GE(ContrastRatio(colours->highlightedText, colours->highlight), row.leastTextContrast);
  // A floor of 3 is checked against the bevels as well as the sunken frame.
  EXPECT_GE(BestBevel(*colours), row.leastBevelContrast);
  // A sunken etched frame is drawn with dark then light: one of them must show.
  EXPECT_GE(std::max(ContrastRatio(colours->dark, colours->window),
                     ContrastRatio(colours->light, colours->window)),
            row.leastBevelContrast);
}

// The Window background of kBreezeDark, expected whenever that scheme applies.
const Rgb kBreezeWindow{49, 54, 59};
// The window colour expected whenever a dark look comes from the portal or GTK rather than from
// KDE.
const Rgb kAdwaitaDark{0x35, 0x35, 0x35};

// The row names show precedence. kdeglobals counts only when currentDesktop is KDE. The portal's
// light preference overrides a dark GTK theme. GTK_THEME overrides the settings file. Portal
// contrast 1 raises a KDE scheme to the high-contrast floors but keeps its window colour.
INSTANTIATE_TEST_SUITE_P(
    Rows, DesktopColoursTest,
    ::testing::Values(
        LookRow{"nothing_said", {}, std::nullopt, 0, 0},
        LookRow{"portal_no_preference",
                {.portalColorScheme = 0, .portalContrast = 0},
                std::nullopt,
                0,
                0},
        LookRow{"portal_prefers_light", {.portalColorScheme = 2}, std::nullopt, 0, 0},
        LookRow{"kde_breeze_dark",
                {.currentDesktop = "KDE", .kdeGlobals = kBreezeDark},
                kBreezeWindow,
                4.5,
                3},
        // Another desktop's leftover kdeglobals is not this desktop's scheme.
        LookRow{"kde_file_on_gnome",
                {.currentDesktop = "GNOME", .kdeGlobals = kBreezeDark},
                std::nullopt,
                0,
                0},
        LookRow{"kde_high_contrast_scheme",
                {.currentDesktop = "KDE", .kdeGlobals = kYellowOnBlack},
                kBlack,
                7,
                7},
        LookRow{"kde_dark_with_portal_contrast",
                {.portalContrast = 1, .currentDesktop = "KDE", .kdeGlobals = kBreezeDark},
                kBreezeWindow,
                7,
                7},
        LookRow{"kde_black_buttons",
                {.currentDesktop = "KDE", .kdeGlobals = kBlackButtons},
                Rgb{0xf0, 0xf0, 0xf0},
                4.5,
                3},
        LookRow{"portal_prefers_dark", {.portalColorScheme = 1}, kAdwaitaDark, 4.5, 3},
        LookRow{"portal_high_contrast", {.portalContrast = 1}, kWhite, 7, 7},
        LookRow{"portal_dark_high_contrast",
                {.portalColorScheme = 1, .portalContrast = 1},
                kBlack,
                7,
                7},
        LookRow{"gtk_theme_dark_variant", {.gtkTheme = "Adwaita:dark"}, kAdwaitaDark, 4.5, 3},
        LookRow{"gtk_theme_named_dark", {.gtkTheme = "Arc-Dark"}, kAdwaitaDark, 4.5, 3},
        LookRow{"gtk_high_contrast_inverse", {.gtkTheme = "HighContrastInverse"}, kBlack, 7, 7},
        LookRow{"gtk_settings_prefer_dark",
                {.gtkSettings = "[Settings]\ngtk-application-prefer-dark-theme=1\n"},
                kAdwaitaDark,
                4.5,
                3},
        LookRow{"gtk_settings_theme_name",
                {.gtkSettings = "[Settings]\ngtk-theme-name = Adwaita-dark\n"},
                kAdwaitaDark,
                4.5,
                3},
        // GTK_THEME wins over the settings file, as in GTK.
        LookRow{"gtk_theme_over_settings",
                {.gtkTheme = "Adwaita",
                 .gtkSettings = "[Settings]\ngtk-application-prefer-dark-theme=true\n"},
                std::nullopt,
                0,
                0},
        // The portal speaks for the desktop as it is now.
        LookRow{"portal_light_over_gtk_dark",
                {.portalColorScheme = 2, .gtkTheme = "Adwaita:dark"},
                std::nullopt,
                0,
                0}),
    fokuro::testing::RowName{});

// A scheme that already meets the floors keeps its own text, view and selection colours unchanged,
// and is not marked high contrast.
TEST(DesktopColours, KeepTheSchemesOwnColoursWhereTheyAreReadable) {
  const std::optional<Colours> colours =
      DesktopColours({.currentDesktop = "KDE", .kdeGlobals = kBreezeDark});
  ASSERT_TRUE(colours);
  EXPECT_EQ(colours->windowText, (Rgb{239, 240, 241}));
  EXPECT_EQ(colours->base, (Rgb{35, 38, 41}));
  EXPECT_EQ(colours->highlight, (Rgb{61, 174, 233}));
  EXPECT_FALSE(colours->highContrast);
}

// Malformed input produces no palette, rather than a palette with some colours guessed.
TEST(DesktopColours, UnreadableKdeColoursAreNoScheme) {
  for (const char* broken : {"[Colors:Window]\nBackgroundNormal=1,2\nForegroundNormal=0,0,0\n",
                             "[Colors:Window]\nBackgroundNormal=300,0,0\nForegroundNormal=0,0,0\n",
                             "[Colors:Window]\nBackgroundNormal=#12345\nForegroundNormal=0,0,0\n",
                             "[Colors:Window]\nForegroundNormal=0,0,0\n", ""}) {
    // The broken cases are a two-component triple, a component above 255, a five-digit hex value,
    // a missing BackgroundNormal, and an empty file.
    EXPECT_EQ(DesktopColours({.currentDesktop = "KDE", .kdeGlobals = broken}), std::nullopt)
        << broken;
  }
}

// Both argument orders give 21, so the ratio puts the lighter colour on top either way.
TEST(ContrastRatio, MatchesWcagsFigures) {
  EXPECT_DOUBLE_EQ(ContrastRatio(kBlack, kWhite), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(kWhite, kBlack), 21.0);
  // Equal colours give the scale's minimum of 1.
  EXPECT_DOUBLE_EQ(ContrastRatio(Rgb{90, 90, 90}, Rgb{90, 90, 90}), 1.0);
  // #767676 on white is the lightest grey that reaches 4.5 : 1.
  EXPECT_NEAR(ContrastRatio(Rgb{0x76, 0x76, 0x76}, kWhite), 4.54, 0.01);
}

}  // namespace
}  // namespace framework::qt
