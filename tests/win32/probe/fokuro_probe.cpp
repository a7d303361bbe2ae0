// fokuro-probe: reads Fokuro.exe's window from outside, without moving its focus, for the
// tests that drive the program under Wine. Prints one answer line and exits 0, or exits 1
// when the window is not there.
//
//   fokuro-probe title          the window's title
//   fokuro-probe focus          number of the focused control (0: none)
//   fokuro-probe text NUMBER    a control's text
//   fokuro-probe checked NUMBER 1 when a button is checked, else 0
//   fokuro-probe rect NUMBER    a control's centre in screen pixels: "x y"
//   fokuro-probe window         the window's outer rectangle: "left top right bottom"
//   fokuro-probe acp            the system's ANSI code page (needs no window)
//   fokuro-probe texts          the texts of every visible top-level window and of its
//                               children, one a line (message boxes, the help engine's)
#include <windows.h>
// After <windows.h>, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The dialog of Fokuro.exe: the system's dialog class and a title that starts with "Fokuro".
HWND FindProgramWindow() {
  HWND found = nullptr;
  EnumWindows(
      [](HWND window, LPARAM result) -> BOOL {
        wchar_t className[32] = {};
        wchar_t title[64] = {};
        GetClassNameW(window, className, 32);
        GetWindowTextW(window, title, 64);
        if (std::wstring_view(className) == L"#32770" && IsWindowVisible(window) &&
            std::wstring_view(title).starts_with(L"Fokuro")) {
          *reinterpret_cast<HWND*>(result) = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

std::string Utf8(std::wstring_view wide) {
  const int length = static_cast<int>(wide.size());
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, text.data(), size, nullptr, nullptr);
  return text;
}

// Another process's window text: WM_GETTEXT is marshalled by the system.
std::string TextOf(HWND window) {
  const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1);
  const auto got = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                reinterpret_cast<LPARAM>(text.data()));
  return Utf8(std::wstring_view(text.data(), static_cast<std::size_t>(got)));
}

int PrintAllTexts() {
  EnumWindows(
      [](HWND window, LPARAM) -> BOOL {
        if (IsWindowVisible(window)) {
          std::printf("%s\n", TextOf(window).c_str());
          EnumChildWindows(
              window,
              [](HWND child, LPARAM) -> BOOL {
                if (const std::string text = TextOf(child); !text.empty()) {
                  std::printf("%s\n", text.c_str());
                }
                return TRUE;
              },
              0);
        }
        return TRUE;
      },
      0);
  return 0;
}

}  // namespace

int main() {
  // The wide command line: a title in the arguments is read whatever the code page.
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> words;
  for (int i = 1; i < count; ++i) {
    words.push_back(Utf8(wide[i]));
  }
  LocalFree(wide);
  const std::vector<std::string_view> args(words.begin(), words.end());
  if (args.size() == 1 && args[0] == "acp") {
    std::printf("%u\n", GetACP());
    return 0;
  }
  if (args.size() == 1 && args[0] == "texts") {
    return PrintAllTexts();
  }
  const HWND window = FindProgramWindow();
  if (window == nullptr || args.empty()) {
    return 1;
  }
  const std::string_view command = args[0];
  const int control = args.size() > 1 ? std::atoi(words[1].c_str()) : 0;
  std::string answer;
  if (command == "title") {
    answer = TextOf(window);
  } else if (command == "focus") {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    answer = std::to_string(info.hwndFocus != nullptr && IsChild(window, info.hwndFocus)
                                ? GetDlgCtrlID(info.hwndFocus)
                                : 0);
  } else if (command == "text") {
    answer = TextOf(GetDlgItem(window, control));
  } else if (command == "checked") {
    answer = std::to_string(SendMessageW(GetDlgItem(window, control), BM_GETCHECK, 0, 0));
  } else if (command == "rect" || command == "window") {
    RECT r{};
    GetWindowRect(command == "rect" ? GetDlgItem(window, control) : window, &r);
    answer = command == "rect" ? std::to_string((r.left + r.right) / 2) + " " +
                                     std::to_string((r.top + r.bottom) / 2)
                               : std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                                     std::to_string(r.right) + " " + std::to_string(r.bottom);
  } else {
    return 2;
  }
  std::fwrite(answer.data(), 1, answer.size(), stdout);
  std::fputc('\n', stdout);
  return 0;
}
