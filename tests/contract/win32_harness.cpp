// The contract suite against the Win32 backend under Wine: the system's dialog manager, and
// real input through SendInput, so keys pass the system's dialog keyboard handling exactly
// as a user's would. Needs an X display (tests/win32/with_display.sh gives one).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend_harness.h"
#include "contract_main.h"
#include "framework/win32/win32_backend.h"

// After the framework's headers: its names are macros in <windows.h>.
#include "framework/win32/handles.h"

namespace fokuro::contract {
namespace {

using framework::win32::SystemWindow;

WORD VirtualKeyOf(framework::Key key) {
  switch (key) {
    case framework::Key::Tab:
      return VK_TAB;
    case framework::Key::Enter:
      return VK_RETURN;
    case framework::Key::Escape:
      return VK_ESCAPE;
    case framework::Key::F1:
      return VK_F1;
    case framework::Key::F4:
      return VK_F4;
    case framework::Key::Up:
      return VK_UP;
    case framework::Key::Down:
      return VK_DOWN;
    case framework::Key::Left:
      return VK_LEFT;
    case framework::Key::Right:
      return VK_RIGHT;
    case framework::Key::Space:
      return VK_SPACE;
    case framework::Key::Other:
      break;
  }
  return 'A';
}

INPUT KeyInput(WORD virtualKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

// Hands the window everything that arrived until the queue stays quiet for a moment, through
// the dialog manager as the backend's modal loop does.
void Settle(HWND dialog) {
  const DWORD deadline = GetTickCount() + 2000;
  int quietRounds = 0;
  while (quietRounds < 3 && GetTickCount() < deadline) {
    MSG message;
    bool any = false;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      any = true;
      if (!IsWindow(dialog) || !IsDialogMessageW(dialog, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
    quietRounds = any ? 0 : quietRounds + 1;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

// The modal run in progress, for the timer callbacks.
struct Run {
  framework::CDialog* dialog = nullptr;
  std::vector<std::function<void()>> steps;
};
Run gRun;

class Win32Harness final : public BackendHarness {
 public:
  framework::Backend& Backend() override { return m_backend; }

  void Post(std::function<void()> step) override { m_steps.push_back(std::move(step)); }

  framework::LRESULT RunModal(framework::CDialog& dialog) override {
    gRun = Run{&dialog, std::exchange(m_steps, {})};
    // The steps run from the modal loop itself, once the window shows; a watchdog ends a
    // window that the steps leave open.
    const UINT_PTR start = SetTimer(nullptr, 0, 10, &RunSteps);
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 10000, &EndLeftOpen);
    const framework::LRESULT result = dialog.DoModal();
    KillTimer(nullptr, start);
    KillTimer(nullptr, watchdog);
    gRun = Run{};
    return result;
  }

  void Click(framework::HWND handle, int control) override { ClickTimes(handle, control, 1); }

  // Double clicks of the mouse stay within the system's double-click time and spot.
  void DoubleClick(framework::HWND handle, int control) override { ClickTimes(handle, control, 2); }

  void ClickTimes(framework::HWND handle, int control, int times) {
    const HWND window = SystemWindow(handle);
    const HWND item = GetDlgItem(window, control);
    ASSERT_NE(item, nullptr) << control;
    RECT r{};
    GetWindowRect(item, &r);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    std::vector<INPUT> inputs(1 + 2 * static_cast<std::size_t>(times));
    for (INPUT& input : inputs) {
      input.type = INPUT_MOUSE;
      input.mi.dx = ((r.left + r.right) / 2 * 65535 + width / 2) / (width - 1);
      input.mi.dy = ((r.top + r.bottom) / 2 * 65535 + height / 2) / (height - 1);
      input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE;
    }
    inputs[0].mi.dwFlags |= MOUSEEVENTF_MOVE;
    for (std::size_t i = 1; i < inputs.size(); i += 2) {
      inputs[i].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
      inputs[i + 1].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Settle(window);
  }

  void PressKey(framework::HWND handle, framework::Key key, framework::KeyModifiers held) override {
    const HWND window = SystemWindow(handle);
    std::vector<INPUT> inputs;
    const std::pair<bool, WORD> modifiers[] = {
        {held.shift, VK_SHIFT}, {held.control, VK_CONTROL}, {held.alt, VK_MENU}};
    for (const auto& [down, modifier] : modifiers) {
      if (down) {
        inputs.push_back(KeyInput(modifier, false));
      }
    }
    inputs.push_back(KeyInput(VirtualKeyOf(key), false));
    inputs.push_back(KeyInput(VirtualKeyOf(key), true));
    for (const auto& [down, modifier] : modifiers) {
      if (down) {
        inputs.push_back(KeyInput(modifier, true));
      }
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Settle(window);
  }

  void Type(framework::HWND handle, std::string_view utf8) override {
    const HWND window = SystemWindow(handle);
    const std::wstring text(utf8.begin(), utf8.end());  // the suite types ASCII
    std::vector<INPUT> inputs;
    for (const wchar_t c : text) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = static_cast<WORD>(c);
      input.ki.dwFlags = KEYEVENTF_UNICODE;
      inputs.push_back(input);
      input.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
      inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Settle(window);
  }

  // What the system sends for a click on the close box.
  void CloseBox(framework::HWND handle) override {
    const HWND window = SystemWindow(handle);
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    Settle(window);
  }

  bool IsVisible(framework::HWND handle) override {
    return IsWindowVisible(SystemWindow(handle)) != FALSE;
  }

 private:
  static void CALLBACK RunSteps(HWND, UINT, UINT_PTR timer, DWORD) {
    framework::CDialog* dialog = gRun.dialog;
    if (dialog == nullptr || dialog->m_hWnd == nullptr ||
        !IsWindowVisible(SystemWindow(dialog->m_hWnd))) {
      return;  // again at the next tick
    }
    KillTimer(nullptr, timer);
    SetForegroundWindow(SystemWindow(dialog->m_hWnd));
    Settle(SystemWindow(dialog->m_hWnd));
    for (const auto& step : std::exchange(gRun.steps, {})) {
      if (dialog->m_hWnd == nullptr || !IsWindowVisible(SystemWindow(dialog->m_hWnd))) {
        return;
      }
      step();
    }
  }

  static void CALLBACK EndLeftOpen(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (gRun.dialog != nullptr && gRun.dialog->m_hWnd != nullptr) {
      gRun.dialog->EndDialog(kLeftOpen);
    }
  }

  framework::win32::Win32Backend m_backend;
  std::vector<std::function<void()>> m_steps;
};

}  // namespace

}  // namespace fokuro::contract

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  fokuro::contract::Win32Harness harness;
  return fokuro::contract::RunContractSuite(harness);
}
