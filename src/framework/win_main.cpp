// The framework's main function, apart from the rest so that a program that never calls it
// (the tests, with a backend of their own) does not need a platform backend.
#include "framework/seam/backend.h"
#include "framework/win_app.h"

namespace framework {

int AfxWinMain(int argc, char** argv) {
  const char* programName = argc > 0 && argv[0] != nullptr ? argv[0] : "fokuro";
  const std::unique_ptr<Backend> backend = CreatePlatformBackend(programName);
  SetBackend(backend.get());
  int status = 0;
  if (CWinApp* app = AfxGetApp()) {
    app->SetProgramNames(backend->ModuleNames());
    if (!app->m_pszAppID.empty()) {
      backend->SetApplicationId(app->m_pszAppID);
    }
    status = app->InitInstance() ? app->Run() : app->ExitInstance();
  }
  SetBackend(nullptr);
  return status;
}

}  // namespace framework
