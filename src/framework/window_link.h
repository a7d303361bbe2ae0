// A window's end of the seam: the one place where what a backend tells the framework about a
// window becomes the messages the window code is written against.
#pragma once

#include "framework/seam/window_events.h"

namespace framework {

class CWnd;

class WindowLink final : public WindowEvents {
 public:
  explicit WindowLink(CWnd& window) : m_window(window) {}

  void Attach(WindowHandle window) override;
  bool Initialize() override;
  void ControlClicked(int control) override;
  void ControlDoubleClicked(int control) override;
  void CommandChosen(DialogCommand command) override;
  void CloseAsked() override;
  void HelpAsked() override;
  void Paint() override;
  IconHandle DragIcon() override;

 private:
  CWnd& m_window;
};

}  // namespace framework
