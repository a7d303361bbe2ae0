// fokuro-rc-gen: writes the Windows program's resource script and its icon file from the
// description data the Linux window is built from.
//
//   fokuro-rc-gen OUT.rc OUT.ico MANIFEST
#include <cstdio>
#include <exception>
#include <fstream>
#include <span>
#include <string>

#include "framework/framework_strings.h"
#include "icon_file.h"
#include "rc_text.h"
#include "ui/app_icon.h"
#include "ui/converter_template.h"
#include "ui/resource.h"
#include "ui/version_record.h"

namespace {

template <typename Bytes>
void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<char*> args(argv, static_cast<std::size_t>(argc));
  if (args.size() != 4) {
    std::fprintf(stderr, "usage: fokuro-rc-gen OUT.rc OUT.ico MANIFEST\n");
    return 2;
  }
  try {
    const std::string rcPath = args[1];
    const std::string icoPath = args[2];
    WriteFile(icoPath, fokuro::winres::IconFileFromXpm(fokuro::AppIcon().xpm));
    // The program has no name string (57344) of its own: its name comes from its file.
    const fokuro::winres::ResourceScript script{
        .dialog = &fokuro::ConverterDialogTemplate(),
        .iconId = fokuro::IDI_APP_ICON,
        .iconFile = icoPath,
        .version = &fokuro::ProgramVersionRecord(),
        .strings = {{framework::kFailedToLaunchHelpId, framework::kFailedToLaunchHelp},
                    {framework::kFailedMemoryAllocId, framework::kFailedMemoryAlloc}},
        .manifestFile = args[3],
    };
    WriteFile(rcPath, fokuro::winres::ResourceScriptText(script));
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "fokuro-rc-gen: %s\n", failure.what());
    return 1;
  }
  return 0;
}
