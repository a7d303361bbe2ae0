/*
 * Hooks each test's fake backend and the program's resources into the framework, names the
 * application, and unhooks the backend afterwards.
 */
#include "fake_fixture.h"

#include "framework/resources.h"
#include "ui/program_resources.h"

namespace fokuro::testing {

FakeWindowTest::FakeWindowTest() {
  framework::SetBackend(&backend);
  framework::SetResources(ProgramResources());
  app.SetProgramNames(backend.ModuleNames());
}

FakeWindowTest::~FakeWindowTest() {
  framework::SetBackend(nullptr);
}

}  // namespace fokuro::testing
