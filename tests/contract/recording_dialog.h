// The converter's template run by a dialog of the tests' own: it records what arrives and
// has no reactions, so clicks on the exit or web buttons neither end it nor open a page.
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "framework/dialog.h"

namespace fokuro::contract {

class ContractDialog : public framework::CDialog {
 public:
  ContractDialog();

  const framework::MessageMap* GetMessageMap() const override { return &kMessageMap; }

  struct Command {
    unsigned id;
    unsigned code;
    bool fromControl;
    friend bool operator==(const Command&, const Command&) = default;
  };
  std::vector<int> clicks;        // controls whose click entry ran, in order
  std::vector<Command> commands;  // every WM_COMMAND, handled or not
  int helpRequests = 0;

  // Runs inside WM_INITDIALOG. When the platform is not to place the first focus, the step
  // places it itself.
  std::function<void(ContractDialog&)> onInit;
  bool platformPlacesFocus = true;

  static const framework::MessageMap kMessageMap;

 protected:
  framework::BOOL OnInitDialog() override;
  framework::LRESULT WindowProc(unsigned message, framework::WPARAM wParam,
                                framework::LPARAM lParam) override;

 private:
  template <int Control>
  void OnClick() {
    clicks.push_back(Control);
  }
  void OnHelpRequest() { ++helpRequests; }

  static const framework::MessageEntry kMessageEntries[];
};

void PrintTo(const ContractDialog::Command& command, std::ostream* out);

}  // namespace fokuro::contract
