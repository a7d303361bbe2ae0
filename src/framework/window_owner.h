// The application object as its windows see it.
#pragma once

#include <string_view>

namespace framework {

class CWnd;

// What a window asks of the program's application object, which sits above the windows and
// registers itself (CWinApp): so the arrow between the two points one way, down to the windows.
class WindowOwner {
 public:
  // Runs the application's handler of command `id`; true when it has one.
  virtual bool RouteCommand(unsigned id, unsigned code) = 0;
  virtual CWnd* MainWindow() const = 0;
  // The window's run ended: it is nobody's main window any more.
  virtual void WindowEnded(const CWnd& window) = 0;
  // A message box owned by the main window, with the application's name as caption.
  virtual void Report(std::string_view text, unsigned style) = 0;

 protected:
  ~WindowOwner() = default;
};

// The application object, or nullptr while there is none.
WindowOwner* CurrentWindowOwner();
void SetWindowOwner(WindowOwner* owner);

}  // namespace framework
