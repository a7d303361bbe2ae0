/*
 * Implements the shared command: it checks for exactly three arguments, writes the icon file from
 * the XPM, then writes the resource script that names that icon file. Any exception from the
 * conversion or the writing is printed on stderr and turned into status 1. The icon is written
 * first, so a failure while writing the script can leave a new icon file behind.
 */
#include "resource_generator.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>

#include "framework/framework_strings.h"
#include "icon_file.h"
#include "rc_text.h"

namespace fokuro::winres {
namespace {

template <typename Bytes>
void WriteFile(const std::string& path, const Bytes& bytes) {
  // An existing file is truncated; a failed open leaves the stream failed, so the flush check
  // below reports it.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace

int RunResourceGenerator(std::string_view tool, int argc, char** argv,
                         const GeneratedResources& resources) {
  const std::string name(tool);
  const std::span<char*> args(argv, static_cast<std::size_t>(argc));
  // The program name plus three paths.
  if (args.size() != 4) {
    std::fprintf(stderr, "usage: %s OUT.rc OUT.ico MANIFEST\n", name.c_str());
    return 2;
  }
  try {
    const std::string rcPath = args[1];
    const std::string icoPath = args[2];
    // The .ico path is reused verbatim in the script so the script names the file written here.
    WriteFile(icoPath, IconFileFromXpm(resources.icon->xpm));
    // No name string (57344): a program's name comes from its file.
    const ResourceScript script{
        .dialog = resources.dialog,
        .iconId = resources.icon->id,
        .iconFile = icoPath,
        .version = resources.version,
        .strings = {{framework::kFailedToLaunchHelpId, framework::kFailedToLaunchHelp},
                    {framework::kFailedMemoryAllocId, framework::kFailedMemoryAlloc}},
        .manifestFile = args[3],
    };
    WriteFile(rcPath, ResourceScriptText(script));
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), failure.what());
    return 1;
  }
  return 0;
}

}  // namespace fokuro::winres
