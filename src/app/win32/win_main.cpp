// The program's entry on Windows. The command line and the show request are never looked at.
#include "app/converter_app.h"
#include "framework/resources.h"
#include "framework/win_app.h"
#include "ui/program_resources.h"

// After the framework's headers: its names are macros in <windows.h>.
#include <windows.h>

namespace {

fokuro::CConverterApp theApp;

}  // namespace

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
  framework::SetResources(fokuro::ProgramResources());
  // The backend takes its names from the program file, so only a placeholder goes in here.
  char name[] = "Fokuro";
  char* arguments[] = {name, nullptr};
  return framework::AfxWinMain(1, arguments);
}
