// Resource-script statements (the .rc text that windres compiles) from the description
// data the Linux window is built from, so the two programs can never disagree.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/dialog_template.h"
#include "ui/version_record.h"

namespace fokuro::winres {

// A quoted resource-script string; the script is read as UTF-8.
std::string RcString(std::string_view text);

std::string DialogStatement(const framework::DialogTemplate& dialog);
std::string VersionStatement(const VersionRecord& record);
std::string StringTableStatement(const std::vector<std::pair<unsigned, std::string_view>>& strings);

// The whole script: code page, language, the dialog, the icon file, the version record, the
// string table and the manifest file.
struct ResourceScript {
  const framework::DialogTemplate* dialog;
  unsigned iconId;
  std::string iconFile;
  const VersionRecord* version;  // none for a test program's resources
  std::vector<std::pair<unsigned, std::string_view>> strings;
  std::string manifestFile;
};
std::string ResourceScriptText(const ResourceScript& script);

}  // namespace fokuro::winres
