// The on-screen window checks' main: the Win32 backend, the program's resources and an
// application object, as Fokuro.exe's entry sets them up.
#include <gtest/gtest.h>

#include "framework/resources.h"
#include "framework/win32/win32_backend.h"
#include "framework/win_app.h"
#include "ui/program_resources.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  framework::win32::Win32Backend backend;
  framework::SetBackend(&backend);
  framework::SetResources(fokuro::ProgramResources());
  framework::CWinApp application;
  const int result = RUN_ALL_TESTS();
  framework::SetBackend(nullptr);
  return result;
}
