// A dialog of the tests' own on any template: it records what arrives and has no reactions,
// so clicks on the exit or web buttons neither end it nor open a page.
#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <vector>

#include "framework/dialog.h"

namespace fokuro::testing {

class RecordingDialog : public framework::CDialog {
 public:
  // F1's help request: counted by the dialog, or left to the framework as by a window with
  // no entry for it.
  enum class HelpRequests { PassedOn, Counted };

  // clickEntries: one ClickEntry a control whose clicks the window's table routes.
  RecordingDialog(unsigned templateId, std::span<const framework::MessageEntry> clickEntries,
                  HelpRequests help);

  template <int Control>
  static constexpr framework::MessageEntry ClickEntry() {
    return framework::OnClicked<&RecordingDialog::OnClick<Control>>(Control);
  }

  const framework::MessageMap* GetMessageMap() const override {
    return m_help == HelpRequests::Counted ? &m_countingHelpMap : &m_clickMap;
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
  framework::MessageMap m_clickMap;
  framework::MessageMap m_countingHelpMap;
  static const framework::MessageEntry kHelpEntries[];
};

void PrintTo(const RecordingDialog::Command& command, std::ostream* out);

}  // namespace fokuro::testing
