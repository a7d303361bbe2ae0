// fokuro-rc-gen: writes the Windows program's resource script and its icon file from the
// description data the Linux window is built from.
//
//   fokuro-rc-gen OUT.rc OUT.ico MANIFEST
#include "resource_generator.h"
#include "ui/app_icon.h"
#include "ui/converter_template.h"
#include "ui/version_record.h"

int main(int argc, char** argv) {
  return fokuro::winres::RunResourceGenerator("fokuro-rc-gen", argc, argv,
                                              {.dialog = &fokuro::ConverterDialogTemplate(),
                                               .icon = &fokuro::AppIcon(),
                                               .version = &fokuro::ProgramVersionRecord()});
}
