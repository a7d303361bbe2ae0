// What the behaviour tests watch besides the window: message boxes, web addresses handed to
// the desktop and help requests.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QUrl>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/converter_app.h"
#include "framework/wnd.h"
#include "window_fixture.h"
#include "window_input.h"

namespace fokuro::testing {

// The message boxes on show now.
std::vector<QMessageBox*> VisibleMessageBoxes();
void ClickOk(QMessageBox& box);

// Keeps every web address the program hands to the desktop, and opens none of them.
class OpenedAddresses final : public QObject {
  Q_OBJECT

 public:
  OpenedAddresses();
  ~OpenedAddresses() override;
  OpenedAddresses(const OpenedAddresses&) = delete;
  OpenedAddresses& operator=(const OpenedAddresses&) = delete;

  std::vector<std::string> addresses;

 public slots:
  void Open(const QUrl& url);
};

struct HelpCall {
  std::string file;
  unsigned command;
  std::uintptr_t data;
};

// A window test with the program's application object: its names derived from the test
// program's path, and a help engine that records each request instead of starting a viewer.
class AppWindowTest : public WindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  CConverterApp app;
  std::vector<HelpCall> helpCalls;
  bool helpStarts = true;  // the engine's answer
};

}  // namespace fokuro::testing
