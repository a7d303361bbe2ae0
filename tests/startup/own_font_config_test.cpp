// The program's own fontconfig configuration renders the window's face exactly as the
// system's whole configuration would: same font file, same hinting, antialiasing, sub-pixel
// order and LCD filter. Each row is a system set up differently (its conf.d links, the
// user's own file); the system's configuration, loaded in full, is the oracle.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/qt/dialog_font.h"
#include "framework/qt/startup/own_font_config.h"
#include "named_rows.h"

namespace {

namespace fs = std::filesystem;
using framework::qt::InstallOwnFontConfig;

constexpr const char* kAvailable = "/usr/share/fontconfig/conf.avail/";

struct RenderingRow : fokuro::testing::NamedRow {
  std::vector<std::string> links;  // conf.d links into fontconfig's own conf.avail
  std::string userFile;            // the user's fonts.conf, empty for none
  const char* expectedHintStyle;   // what the system's configuration says, as a fixture check
};

// A system of its own in a temporary folder: fonts.conf with the usual font and cache places,
// the conf.d links of the row, and the user's file in XDG_CONFIG_HOME.
class FakeSystem {
 public:
  explicit FakeSystem(const RenderingRow& row) {
    root_ = fs::temp_directory_path() / ("fokuro-fc-" + std::to_string(::getpid()) + "-" +
                                         fokuro::testing::TestNameOf(row.name));
    fs::remove_all(root_);
    fs::create_directories(root_ / "etc" / "conf.d");
    fs::create_directories(root_ / "config" / "fontconfig");
    std::ofstream(root_ / "etc" / "fonts.conf") << R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <include ignore_missing="yes">conf.d</include>
  <include ignore_missing="yes" prefix="xdg">fontconfig/fonts.conf</include>
</fontconfig>
)";
    for (const std::string& link : row.links) {
      fs::create_symlink(kAvailable + link, root_ / "etc" / "conf.d" / link);
    }
    if (!row.userFile.empty()) {
      std::ofstream(root_ / "config" / "fontconfig" / "fonts.conf") << row.userFile;
    }
    setenv("FONTCONFIG_PATH", (root_ / "etc").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
  }
  fs::path ConfD() const { return root_ / "etc" / "conf.d"; }
  ~FakeSystem() {
    unsetenv("FONTCONFIG_PATH");
    unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(root_);
  }

 private:
  fs::path root_;
};

// What Qt asks fontconfig when it sets up the window's font engine: the face at 11 points on
// a 96 dpi screen, completed by the configuration and matched.
FcPattern* MatchAsQtDoes(FcConfig* config, const char* face) {
  FcPattern* request = FcPatternCreate();
  FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8*>(face));
  FcPatternAddDouble(request, FC_PIXEL_SIZE, 11.0 * 96.0 / 72.0);
  FcConfigSubstitute(config, request, FcMatchPattern);
  FcDefaultSubstitute(request);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, request, &result);
  FcPatternDestroy(request);
  return match;
}

std::string Shown(const FcValue& value) {
  switch (value.type) {
    case FcTypeInteger:
      return std::to_string(value.u.i);
    case FcTypeBool:
      return value.u.b != FcFalse ? "true" : "false";
    case FcTypeDouble:
      return std::to_string(value.u.d);
    default:
      return "?";
  }
}

// The properties that decide the pixels, as text; the file by its real path.
std::string RenderingOf(FcPattern* match) {
  std::string text;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    text += "file=" + fs::canonical(reinterpret_cast<const char*>(file)).string();
  }
  for (const char* property : {FC_INDEX, FC_HINTING, FC_HINT_STYLE, FC_ANTIALIAS, FC_RGBA,
                               FC_LCD_FILTER, FC_AUTOHINT, FC_EMBEDDED_BITMAP}) {
    FcValue value;
    text += std::string(" ") + property + "=";
    text += FcPatternGet(match, property, 0, &value) == FcResultMatch ? Shown(value) : "unset";
  }
  return text;
}

std::vector<std::string_view> WindowFaces() {
  std::vector<std::string_view> faces{"ＭＳ ゴシック"};
  faces.insert(faces.end(), framework::qt::kJapaneseGothicFallbacks.begin(),
               framework::qt::kJapaneseGothicFallbacks.end());
  return faces;
}

// Names of the files in FOLDER that were opened while DO ran.
template <class Do>
std::vector<std::string> OpenedWhile(const fs::path& folder, Do&& action) {
  std::vector<std::string> opened;
  const int watch = inotify_init1(IN_NONBLOCK);
  if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_OPEN) < 0) {
    ADD_FAILURE() << "cannot watch " << folder;
    return opened;
  }
  action();
  alignas(inotify_event) std::array<char, 4096> events{};
  ssize_t length = 0;
  while ((length = read(watch, events.data(), events.size())) > 0) {
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events.data() + at);
      if (event->len > 0) {
        opened.emplace_back(event->name);
      }
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  close(watch);
  return opened;
}

// The point of the own configuration: the system's whole configuration is never read. A
// family-substitution file (number 30) is the witness; an open of it shows a whole load.
TEST(OwnFontConfigStart, ReadsNoneOfTheSystemsOtherFiles) {
  const FakeSystem system(RenderingRow{{"witness"}, {"10-hinting-slight.conf"}, "", ""});
  const std::string witness = "30-metric-aliases.conf";
  fs::copy_file(kAvailable + witness, system.ConfD() / witness);
  // Meaningful in a process where fontconfig has loaded nothing yet, as at the program's
  // start: CTest runs every test in a process of its own, and this one comes first.

  const std::vector<std::string> own =
      OpenedWhile(system.ConfD(), [] { EXPECT_TRUE(InstallOwnFontConfig(WindowFaces())); });
  EXPECT_EQ(std::count(own.begin(), own.end(), witness), 0);

  const std::vector<std::string> whole =
      OpenedWhile(system.ConfD(), [] { FcConfigDestroy(FcInitLoadConfigAndFonts()); });
  EXPECT_EQ(std::count(whole.begin(), whole.end(), witness), 1) << "the witness is not seen";
}

class OwnFontConfigRendering : public ::testing::TestWithParam<RenderingRow> {};

TEST_P(OwnFontConfigRendering, MatchesTheSystemsWholeConfiguration) {
  const RenderingRow& row = GetParam();
  const FakeSystem system(row);
  FcConfig* whole = FcInitLoadConfigAndFonts();
  ASSERT_NE(whole, nullptr);
  FcPattern* expected = MatchAsQtDoes(whole, "IPAGothic");
  ASSERT_NE(expected, nullptr);
  const std::string expectedRendering = RenderingOf(expected);
  ASSERT_NE(expectedRendering.find(row.expectedHintStyle), std::string::npos)
      << "the fake system is not set up as the row says: " << expectedRendering;

  ASSERT_TRUE(InstallOwnFontConfig(WindowFaces()));
  FcPattern* actual = MatchAsQtDoes(nullptr, "IPAGothic");
  ASSERT_NE(actual, nullptr);
  EXPECT_EQ(RenderingOf(actual), expectedRendering);

  FcPatternDestroy(actual);
  FcPatternDestroy(expected);
  FcConfigDestroy(whole);
}

INSTANTIATE_TEST_SUITE_P(
    Systems, OwnFontConfigRendering,
    ::testing::Values(
        RenderingRow{{"Debian defaults"},
                     {"10-hinting-slight.conf", "10-scale-bitmap-fonts.conf",
                      "10-yes-antialias.conf", "11-lcdfilter-default.conf"},
                     "",
                     "hintstyle=1"},
        RenderingRow{{"full hinting, RGB sub-pixels, light filter"},
                     {"10-hinting-full.conf", "10-sub-pixel-rgb.conf", "11-lcdfilter-light.conf"},
                     "",
                     "hintstyle=3"},
        RenderingRow{{"no antialiasing, no hinting"},
                     {"10-no-antialias.conf", "10-hinting-none.conf", "10-unhinted.conf"},
                     "",
                     "hintstyle=0"},
        RenderingRow{{"the user's own file"},
                     {"10-hinting-slight.conf"},
                     R"(<?xml version="1.0"?>
<fontconfig>
  <match target="pattern">
    <edit name="hintstyle" mode="assign"><const>hintmedium</const></edit>
    <edit name="rgba" mode="assign"><const>bgr</const></edit>
  </match>
</fontconfig>
)",
                     "hintstyle=2"}),
    fokuro::testing::RowName());

TEST(OwnFontConfig, HoldsTheWindowsFacesOnly) {
  ASSERT_TRUE(InstallOwnFontConfig(WindowFaces()));
  FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetSystem);
  ASSERT_NE(fonts, nullptr);
  ASSERT_GT(fonts->nfont, 0);
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    ASSERT_EQ(FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family), FcResultMatch);
    EXPECT_STREQ(reinterpret_cast<const char*>(family), "IPAGothic");
  }
}

TEST(OwnFontConfig, LeavesFontconfigAloneWhenNoFaceIsInstalled) {
  FcConfig* before = FcConfigGetCurrent();
  const std::vector<std::string_view> missing{"No Such Face Anywhere"};
  EXPECT_FALSE(InstallOwnFontConfig(missing));
  EXPECT_EQ(FcConfigGetCurrent(), before);
}

TEST(OwnFontConfig, LeavesANamedConfigurationFileAlone) {
  FcConfig* before = FcConfigGetCurrent();
  setenv("FONTCONFIG_FILE", "/etc/fonts/fonts.conf", 1);
  EXPECT_FALSE(InstallOwnFontConfig(WindowFaces()));
  unsetenv("FONTCONFIG_FILE");
  EXPECT_EQ(FcConfigGetCurrent(), before);
}

}  // namespace
