#include "framework/qt/startup/own_font_config.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace framework::qt {
namespace {

// Where fontconfig keeps fonts and their caches unless the system's configuration says
// otherwise. Reading only the caches makes the search for the faces cheap.
constexpr const char* kFontPlaces = R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
</fontconfig>)";

// The user's own files, as the system's configuration includes them.
constexpr const char* kUserFiles = R"(<?xml version="1.0"?>
<fontconfig>
  <include ignore_missing="yes" prefix="xdg">fontconfig/conf.d</include>
  <include ignore_missing="yes" prefix="xdg">fontconfig/fonts.conf</include>
  <include ignore_missing="yes">~/.fonts.conf.d</include>
  <include ignore_missing="yes">~/.fonts.conf</include>
</fontconfig>)";

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

const FcChar8* Bytes(const char* text) {
  return reinterpret_cast<const FcChar8*>(text);
}

// Font directories, rendering defaults and per-font rendering options: conf.d files whose
// names start with 00 to 29. Later numbers choose and alias fonts, which the program's own
// list of faces replaces.
// Asked of the configuration being made: asked of none, fontconfig would load the system's
// whole configuration first, the very cost this spares.
std::vector<std::string> RenderingFiles(FcConfig* config) {
  FcChar8* main = FcConfigGetFilename(config, nullptr);
  if (main == nullptr) {
    return {};
  }
  const std::filesystem::path folder =
      std::filesystem::path(reinterpret_cast<const char*>(main)).parent_path() / "conf.d";
  FcStrFree(main);
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    const bool numbered = name.size() > 7 && name[0] >= '0' && name[0] <= '2' && name[1] >= '0' &&
                          name[1] <= '9' && name.ends_with(".conf");
    if (numbered) {
      files.push_back(entry.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Family names as fontconfig compares them: blanks do not count, nor the case of letters.
std::string FamilyKey(std::string_view name) {
  std::string key;
  for (const char c : name) {
    if (c != ' ') {
      key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
  }
  return key;
}

bool NamesFace(FcPattern* font, std::string_view face) {
  const std::string wanted = FamilyKey(face);
  FcChar8* family = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    if (FamilyKey(reinterpret_cast<const char*>(family)) == wanted) {
      return true;
    }
  }
  return false;
}

// Every installed font of the faces, as the system's font caches hold it: a reference keeps
// the cache mapped, and nothing is copied.
std::vector<FcPattern*> InstalledFonts(std::span<const std::string_view> faces) {
  const Config places(FcConfigCreate());
  if (!places || !FcConfigParseAndLoadFromMemory(places.get(), Bytes(kFontPlaces), FcFalse) ||
      !FcConfigBuildFonts(places.get())) {
    return {};
  }
  std::vector<FcPattern*> fonts;
  if (FcFontSet* installed = FcConfigGetFonts(places.get(), FcSetSystem)) {
    for (int i = 0; i < installed->nfont; ++i) {
      FcPattern* font = installed->fonts[i];
      if (std::any_of(faces.begin(), faces.end(),
                      [font](std::string_view face) { return NamesFace(font, face); })) {
        FcPatternReference(font);
        fonts.push_back(font);
      }
    }
  }
  return fonts;
}

}  // namespace

bool InstallOwnFontConfig(std::span<const std::string_view> faces) {
  // Whoever names a configuration file wants that one, whole.
  const char* named = std::getenv("FONTCONFIG_FILE");
  if (named != nullptr && *named != '\0') {
    return false;
  }
  std::vector<FcPattern*> fonts = InstalledFonts(faces);
  if (fonts.empty()) {
    return false;
  }
  Config own(FcConfigCreate());
  if (!own) {
    for (FcPattern* font : fonts) {
      FcPatternDestroy(font);
    }
    return false;
  }
  bool made = true;
  for (const std::string& file : RenderingFiles(own.get())) {
    made = made && FcConfigParseAndLoad(own.get(), Bytes(file.c_str()), FcFalse);
  }
  made = made && FcConfigParseAndLoadFromMemory(own.get(), Bytes(kUserFiles), FcFalse) &&
         FcConfigBuildFonts(own.get());
  FcFontSet* set = made ? FcConfigGetFonts(own.get(), FcSetSystem) : nullptr;
  for (FcPattern* font : fonts) {
    if (set == nullptr || !FcFontSetAdd(set, font)) {
      FcPatternDestroy(font);
      set = nullptr;
    }
  }
  if (set == nullptr || !FcConfigSetCurrent(own.get())) {
    return false;
  }
  // The current configuration stays for the life of the process.
  [[maybe_unused]] FcConfig* const current = own.release();
  return true;
}

}  // namespace framework::qt
