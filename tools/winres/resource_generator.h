// The command both resource generators share: TOOL OUT.rc OUT.ico MANIFEST writes a
// resource script for one dialog and its icon, with the framework's strings.
#pragma once

#include <string_view>

#include "framework/dialog_template.h"
#include "framework/resources.h"
#include "ui/version_record.h"

namespace fokuro::winres {

struct GeneratedResources {
  const framework::DialogTemplate* dialog;
  const framework::IconResource* icon;
  const VersionRecord* version;  // none for a test program
};

// The process's exit status: 0 written, 1 failed (said on stderr), 2 wrong arguments.
int RunResourceGenerator(std::string_view tool, int argc, char** argv,
                         const GeneratedResources& resources);

}  // namespace fokuro::winres
