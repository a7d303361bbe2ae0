#include "framework/window_link.h"

#include <bit>

#include "framework/wnd.h"

namespace framework {
namespace {

// A non-zero last argument tells a control's notification from a command.
constexpr LPARAM kFromControl = 1;
constexpr LPARAM kNotFromControl = 0;

}  // namespace

void WindowLink::Attach(WindowHandle window) {
  m_window.m_hWnd = window;
}

bool WindowLink::Initialize() {
  return m_window.SendMessage(WM_INITDIALOG) != FALSE;
}

void WindowLink::ControlClicked(int control) {
  m_window.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(control), BN_CLICKED),
                       kFromControl);
}

void WindowLink::ControlDoubleClicked(int control) {
  m_window.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(control), STN_DBLCLK),
                       kFromControl);
}

void WindowLink::CommandChosen(DialogCommand command) {
  m_window.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(command), 0), kNotFromControl);
}

void WindowLink::CloseAsked() {
  m_window.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
}

void WindowLink::HelpAsked() {
  m_window.SendMessage(WM_HELP);
}

void WindowLink::Paint() {
  m_window.SendMessage(WM_PAINT);
}

IconHandle WindowLink::DragIcon() {
  // The answer of WM_QUERYDRAGICON is the icon itself, carried in the answer's bits.
  return std::bit_cast<IconHandle>(m_window.SendMessage(WM_QUERYDRAGICON));
}

}  // namespace framework
