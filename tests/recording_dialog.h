// The converter's template run by a dialog of the tests' own: it records what arrives and
// has no reactions, so clicks on the exit or web buttons neither end it nor open a page.
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "framework/dialog.h"

namespace fokuro::testing {

class RecordingDialog : public framework::CDialog {
 public:
  // F1's help request: counted by the dialog, or left to the framework as by a window with
  // no entry for it.
  enum class HelpRequests { PassedOn, Counted };

  explicit RecordingDialog(HelpRequests help = HelpRequests::PassedOn);

  const framework::MessageMap* GetMessageMap() const override {
    return m_help == HelpRequests::Counted ? &kCountingHelpMap : &kMessageMap;
  }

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
  std::function<void(RecordingDialog&)> onInit;
  bool platformPlacesFocus = true;

  static const framework::MessageMap kMessageMap;
  static const framework::MessageMap kCountingHelpMap;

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

  HelpRequests m_help;
  static const framework::MessageEntry kMessageEntries[];
  static const framework::MessageEntry kHelpEntries[];
};

void PrintTo(const RecordingDialog::Command& command, std::ostream* out);

}  // namespace fokuro::testing
