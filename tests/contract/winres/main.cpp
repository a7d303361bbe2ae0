// fokuro-contract-rc-gen: writes the resource script and icon of the contract suite's Win32
// runner from the suite's own dialog, as the program's come from its description data.
//
//   fokuro-contract-rc-gen OUT.rc OUT.ico MANIFEST
#include "contract_template.h"
#include "resource_generator.h"

int main(int argc, char** argv) {
  return fokuro::winres::RunResourceGenerator(
      "fokuro-contract-rc-gen", argc, argv,
      {.dialog = &fokuro::contract::ContractDialogTemplate(),
       .icon = &fokuro::contract::ContractIcon(),
       .version = nullptr});
}
