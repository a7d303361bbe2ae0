// What every runner's main does once its harness exists: installs the harness's backend and
// the program's resources, and runs the suite.
#pragma once

#include "backend_harness.h"

namespace fokuro::contract {

int RunContractSuite(BackendHarness& harness);

}  // namespace fokuro::contract
