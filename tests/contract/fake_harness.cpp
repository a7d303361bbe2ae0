// The contract suite against the fake backend.
#include <gtest/gtest.h>

#include "backend_harness.h"
#include "contract_main.h"
#include "fake_backend.h"

namespace fokuro::contract {
namespace {

class FakeHarness final : public BackendHarness {
 public:
  framework::Backend& Backend() override { return m_backend; }
  void Post(std::function<void()> step) override { m_backend.Post(std::move(step)); }
  // The fake's loop ends by itself when it runs out of steps, so nothing is ever left open.
  framework::LRESULT RunModal(framework::CDialog& dialog) override { return dialog.DoModal(); }
  void Click(framework::HWND window, int control) override { m_backend.Click(window, control); }
  void DoubleClick(framework::HWND window, int control) override {
    m_backend.DoubleClick(window, control);
  }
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
};

}  // namespace

}  // namespace fokuro::contract

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  fokuro::contract::FakeHarness harness;
  return fokuro::contract::RunContractSuite(harness);
}
