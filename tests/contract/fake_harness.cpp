// The contract suite against the fake backend.
#include <gtest/gtest.h>

#include "backend_harness.h"
#include "fake_backend.h"
#include "framework/resources.h"
#include "ui/program_resources.h"

namespace fokuro::contract {
namespace {

class FakeHarness final : public BackendHarness {
 public:
  framework::Backend& Backend() override { return m_backend; }
  void Post(std::function<void()> step) override { m_backend.Post(std::move(step)); }
  framework::LRESULT RunModal(framework::CDialog& dialog) override {
    // The fake's loop ends by itself when it runs out of steps: that is a window left open.
    const framework::LRESULT result = dialog.DoModal();
    return result == -1 && m_leftOpen(dialog) ? kLeftOpen : result;
  }
  void Click(framework::HWND window, int control) override { m_backend.Click(window, control); }
  void PressKey(framework::HWND window, framework::Key key, framework::KeyModifiers held) override {
    m_backend.PressKey(window, key, held);
  }
  void Type(framework::HWND window, std::string_view utf8) override {
    m_backend.Type(window, utf8);
  }
  void CloseBox(framework::HWND window) override { m_backend.CloseBox(window); }
  bool IsVisible(framework::HWND window) override {
    return fake::FakeBackend::WindowOf(window).visible;
  }

 private:
  fake::FakeBackend m_backend;
  std::function<bool(framework::CDialog&)> m_leftOpen = [](framework::CDialog&) { return false; };
};

FakeHarness* gHarness = nullptr;

}  // namespace

BackendHarness& Harness() {
  return *gHarness;
}

}  // namespace fokuro::contract

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  fokuro::contract::FakeHarness harness;
  fokuro::contract::gHarness = &harness;
  framework::SetBackend(&harness.Backend());
  framework::SetResources(fokuro::ProgramResources());
  const int result = RUN_ALL_TESTS();
  framework::SetBackend(nullptr);
  return result;
}
