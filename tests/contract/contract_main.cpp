/*
 * Holds the runner's harness in a file-local pointer for Harness(), and installs its backend and
 * the contract resources for the whole run, clearing both afterwards.
 */
#include "contract_main.h"

#include <gtest/gtest.h>

#include "contract_template.h"
#include "framework/resources.h"

namespace fokuro::contract {
namespace {

BackendHarness* gHarness = nullptr;

}  // namespace

// Valid only while RunContractSuite is running.
BackendHarness& Harness() {
  return *gHarness;
}

int RunContractSuite(BackendHarness& harness) {
  gHarness = &harness;
  framework::SetBackend(&harness.Backend());
  framework::SetResources(ContractResources());
  const int result = RUN_ALL_TESTS();
  framework::SetBackend(nullptr);
  gHarness = nullptr;
  return result;
}

}  // namespace fokuro::contract
