// What the contract suite needs of a backend besides the seam itself: a way to act as a user
// on its windows. Each backend's runner implements it with the toolkit's own input (Qt Test
// events offscreen, the fake's played events, later the Win32 backend's real messages).
#pragma once

#include <functional>
#include <string_view>

#include "framework/dialog.h"
#include "framework/dialog_manager/dialog_keyboard.h"
#include "framework/seam/backend.h"

namespace fokuro::contract {

class BackendHarness {
 public:
  virtual ~BackendHarness() = default;

  virtual framework::Backend& Backend() = 0;

  // Queues a step to run inside the next modal loop once its window shows; steps run in
  // order until one ends the window.
  virtual void Post(std::function<void()> step) = 0;
  // dialog.DoModal() with the queued steps; a window the steps leave open is ended with
  // kLeftOpen so that a broken backend fails instead of hanging.
  virtual framework::LRESULT RunModal(framework::CDialog& dialog) = 0;

  virtual void Click(framework::HWND window, int control) = 0;
  virtual void DoubleClick(framework::HWND window, int control) = 0;
  virtual void PressKey(framework::HWND window, framework::Key key,
                        framework::KeyModifiers held = {}) = 0;
  virtual void Type(framework::HWND window, std::string_view utf8) = 0;
  virtual void CloseBox(framework::HWND window) = 0;
  virtual bool IsVisible(framework::HWND window) = 0;
};

inline constexpr int kLeftOpen = -99;

// Made by the runner that links the suite.
BackendHarness& Harness();

}  // namespace fokuro::contract
