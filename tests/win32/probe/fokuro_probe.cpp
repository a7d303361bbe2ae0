// fokuro-probe: reads Fokuro.exe's windows from outside, without moving their focus, for the
// tests that drive the program under Wine.
//
// One question a run, for shell scripts: prints one answer and exits 0, or exits 1 when the
// program's window is not there.
//   fokuro-probe COMMAND [NUMBER]
// Many questions a run, for the pytest driver: reads "WINDOW COMMAND [NUMBER]" lines and
// answers each with one line of JSON, a string or null when the window is not there (WINDOW
// is a handle from "programs", or 0 for the first program window found).
//   fokuro-probe serve
//
// Commands that need a program window:
//   title          the window's title
//   focus          number of the focused control (0: none)
//   text N         a control's text
//   checked N      1 when a button is checked, else 0
//   rect N         a control's centre in screen pixels: "x y"
//   window         the window's outer rectangle: "left top right bottom"
//   client         the client area's size: "width height"
//   layout         the client size dialog 102 of the window's program asks for, converted
//                  from dialog units here as the dialog manager does with the window's
//                  font: "width height"
//   font           the window's font: its face and height, separated by a tab
//   missing        the characters of the window's texts that its font has no glyph for
//   widths         the distinct advance widths, in pixels, of the font's half-width
//                  characters (ASCII and half-width katakana), one a line
//   visible        1 while the window exists and is visible, else 0
//   foreground     1 when it is the foreground window, else 0
//   boxes          the other visible dialogs of its process (message boxes), one a line:
//                  handle, caption and static texts, separated by tabs
// Commands that need none:
//   programs       handles of the visible program windows, one a line
//   acp            the system's ANSI code page
//   texts          the texts of every visible top-level window and of its children, one a
//                  line (message boxes, the help engine's)
//   put-clipboard T  puts the text T into the Windows clipboard: 1 when it is there, 0 when
//                  the clipboard is busy
#include <windows.h>
// After <windows.h>, which they need.
#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json_string.h"
#include "window_font_hook.h"

namespace {

constexpr int kWideField = 3010;  // a control only the program's own window has
constexpr int kDialogResource = 102;

std::string Utf8(std::wstring_view wide) {
  const int length = static_cast<int>(wide.size());
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, text.data(), size, nullptr, nullptr);
  return text;
}

std::wstring Wide(std::string_view utf8) {
  const int length = static_cast<int>(utf8.size());
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, text.data(), size);
  return text;
}

// Put in from inside Wine, the text stays Wine's own on the X side too, so Wine's desktop
// process has nothing to take in later that could land on top of the program's next copy.
bool PutInClipboard(std::string_view utf8) {
  const std::wstring text = Wide(utf8);
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) {
    return false;
  }
  std::memcpy(GlobalLock(memory), text.c_str(), bytes);
  GlobalUnlock(memory);
  // Opened without an owner, the clipboard would refuse the data after EmptyClipboard. The
  // owner goes once the data is in: this thread answers no messages, and the next program to
  // empty the clipboard would wait on it.
  const HWND owner =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  bool put = false;
  if (owner != nullptr && OpenClipboard(owner)) {
    EmptyClipboard();
    put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
  }
  if (owner != nullptr) {
    DestroyWindow(owner);
  }
  if (!put) {
    GlobalFree(memory);
  }
  return put;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

bool IsDialog(HWND window) {
  return ClassOf(window) == L"#32770";
}

// The program's window is the dialog holding the wide field; its message boxes are dialogs too
// and may carry the same caption.
bool IsProgramWindow(HWND window) {
  return IsDialog(window) && IsWindowVisible(window) && GetDlgItem(window, kWideField) != nullptr;
}

std::vector<HWND> ProgramWindows() {
  std::vector<HWND> found;
  EnumWindows(
      [](HWND window, LPARAM result) -> BOOL {
        if (IsProgramWindow(window)) {
          reinterpret_cast<std::vector<HWND>*>(result)->push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Another process's window text: WM_GETTEXT is marshalled by the system.
std::wstring WideTextOf(HWND window) {
  const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1);
  const auto got = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                reinterpret_cast<LPARAM>(text.data()));
  return std::wstring(text.data(), static_cast<std::size_t>(got));
}

std::string TextOf(HWND window) {
  return Utf8(WideTextOf(window));
}

std::string Handle(HWND window) {
  return std::to_string(reinterpret_cast<std::uintptr_t>(window));
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) {
    joined += (joined.empty() ? "" : "\n") + line;
  }
  return joined;
}

std::string AllTexts() {
  std::vector<std::string> texts;
  EnumWindows(
      [](HWND window, LPARAM result) -> BOOL {
        auto& found = *reinterpret_cast<std::vector<std::string>*>(result);
        if (IsWindowVisible(window)) {
          found.push_back(TextOf(window));
          EnumChildWindows(
              window,
              [](HWND child, LPARAM into) -> BOOL {
                if (std::string text = TextOf(child); !text.empty()) {
                  reinterpret_cast<std::vector<std::string>*>(into)->push_back(std::move(text));
                }
                return TRUE;
              },
              result);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return Lines(texts);
}

// Message boxes: the visible dialogs of the window's process other than the window itself.
std::string MessageBoxes(HWND program) {
  struct Search {
    HWND program;
    DWORD process;
    std::vector<std::string> boxes;
  } search{program, 0, {}};
  GetWindowThreadProcessId(program, &search.process);
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (window == s.program || process != s.process || !IsDialog(window) ||
            !IsWindowVisible(window)) {
          return TRUE;
        }
        std::string line = Handle(window) + "\t" + TextOf(window);
        EnumChildWindows(
            window,
            [](HWND child, LPARAM into) -> BOOL {
              if (ClassOf(child) == L"Static") {
                if (const std::string text = TextOf(child); !text.empty()) {
                  *reinterpret_cast<std::string*>(into) += "\t" + text;
                }
              }
              return TRUE;
            },
            reinterpret_cast<LPARAM>(&line));
        s.boxes.push_back(line);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return Lines(search.boxes);
}

// The font the window was made with, read in its own process by the hook library beside the
// probe.
std::optional<LOGFONTW> FontOf(HWND window) {
  static const HMODULE library = LoadLibraryW(L"fokuro-probe-hook.dll");
  const auto hook = reinterpret_cast<HOOKPROC>(
      reinterpret_cast<void (*)()>(GetProcAddress(library, window_font_hook::kHookProcedure)));
  const DWORD self = GetCurrentProcessId();
  const HANDLE shared = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                           sizeof(window_font_hook::Answer),
                                           window_font_hook::SharedMemoryName(self).c_str());
  auto* answer =
      shared != nullptr
          ? static_cast<window_font_hook::Answer*>(MapViewOfFile(shared, FILE_MAP_READ, 0, 0, 0))
          : nullptr;
  std::optional<LOGFONTW> font;
  const HHOOK hooked = hook != nullptr && answer != nullptr
                           ? SetWindowsHookExW(WH_CALLWNDPROC, hook, library,
                                               GetWindowThreadProcessId(window, nullptr))
                           : nullptr;
  if (hooked != nullptr) {
    SendMessageW(window, RegisterWindowMessageW(window_font_hook::kAskMessage), self, 0);
    UnhookWindowsHookEx(hooked);
    if (answer->found) {
      font = answer->font;
    }
  }
  if (answer != nullptr) {
    UnmapViewOfFile(answer);
  }
  if (shared != nullptr) {
    CloseHandle(shared);
  }
  return font;
}

// Runs `measure` with the window's font selected into a screen context of this process.
template <typename Measure>
auto WithFontOf(HWND window, Measure measure) -> std::optional<decltype(measure(HDC{}))> {
  const std::optional<LOGFONTW> description = FontOf(window);
  if (!description) {
    return std::nullopt;
  }
  const HDC screen = GetDC(nullptr);
  const HFONT font = CreateFontIndirectW(&*description);
  const HGDIOBJ previous = SelectObject(screen, font);
  auto result = measure(screen);
  SelectObject(screen, previous);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
  return result;
}

// Dialog units to pixels as the dialog manager converts them: the font's average width of the
// 52 Latin letters and its height.
std::optional<RECT> DialogUnitsToPixels(HWND window, short width, short height) {
  return WithFontOf(window, [&](HDC screen) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SIZE letters{};
    GetTextExtentPoint32W(screen, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52,
                          &letters);
    const int baseWidth = (letters.cx / 26 + 1) / 2;
    return RECT{0, 0, MulDiv(width, baseWidth, 4), MulDiv(height, metrics.tmHeight, 8)};
  });
}

// The window's title and its controls' texts, without line breaks and other control codes,
// which no font draws. A picture's text names its image resource and is not shown.
std::wstring ShownCharacters(HWND window) {
  std::wstring shown = WideTextOf(window);
  EnumChildWindows(
      window,
      [](HWND child, LPARAM into) -> BOOL {
        const auto type = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE)) & SS_TYPEMASK;
        if (ClassOf(child) != L"Static" || (type != SS_ICON && type != SS_BITMAP)) {
          *reinterpret_cast<std::wstring*>(into) += WideTextOf(child);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&shown));
  std::erase_if(shown, [](wchar_t c) { return c < L' '; });
  return shown;
}

std::optional<std::string> MissingGlyphs(HWND window) {
  const std::wstring shown = ShownCharacters(window);
  return WithFontOf(window, [&](HDC screen) {
    std::vector<WORD> glyphs(shown.size());
    GetGlyphIndicesW(screen, shown.c_str(), static_cast<int>(shown.size()), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
    std::wstring missing;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (glyphs[i] == 0xFFFF && missing.find(shown[i]) == std::wstring::npos) {
        missing += shown[i];
      }
    }
    return Utf8(missing);
  });
}

std::optional<std::string> HalfWidthAdvances(HWND window) {
  return WithFontOf(window, [](HDC screen) {
    std::vector<INT> widths(0x7F - 0x20 + 0xFFA0 - 0xFF61);
    GetCharWidth32W(screen, 0x20, 0x7E, widths.data());
    GetCharWidth32W(screen, 0xFF61, 0xFF9F, widths.data() + (0x7F - 0x20));
    std::sort(widths.begin(), widths.end());
    widths.erase(std::unique(widths.begin(), widths.end()), widths.end());
    std::vector<std::string> lines;
    for (const INT width : widths) {
      lines.push_back(std::to_string(width));
    }
    return Lines(lines);
  });
}

// The size dialog 102 asks for, read from the window's own program file.
std::optional<std::string> LayoutSize(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (process == nullptr) {
    return std::nullopt;
  }
  wchar_t path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  const BOOL named = QueryFullProcessImageNameW(process, 0, path, &size);
  CloseHandle(process);
  const HMODULE file = named ? LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE) : nullptr;
  if (file == nullptr) {
    return std::nullopt;
  }
  std::optional<std::string> answer;
  const HRSRC found = FindResourceW(file, MAKEINTRESOURCEW(kDialogResource), MAKEINTRESOURCEW(5));
  const auto* bytes =
      found ? static_cast<const BYTE*>(LockResource(LoadResource(file, found))) : nullptr;
  // DLGTEMPLATEEX: version, signature, help id, extended style, style, item count, x, y, cx, cy.
  if (bytes != nullptr && SizeofResource(file, found) >= 26) {
    if (const std::optional<RECT> r =
            DialogUnitsToPixels(window, *reinterpret_cast<const SHORT*>(bytes + 22),
                                *reinterpret_cast<const SHORT*>(bytes + 24))) {
      answer = std::to_string(r->right) + " " + std::to_string(r->bottom);
    }
  }
  FreeLibrary(file);
  return answer;
}

std::optional<std::string> WindowAnswer(HWND window, std::string_view command, int control) {
  if (command == "visible") {
    return IsWindow(window) && IsWindowVisible(window) ? "1" : "0";
  }
  if (!IsWindow(window)) {
    return std::nullopt;
  }
  if (command == "title") {
    return TextOf(window);
  }
  if (command == "focus") {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return std::to_string(info.hwndFocus != nullptr && IsChild(window, info.hwndFocus)
                              ? GetDlgCtrlID(info.hwndFocus)
                              : 0);
  }
  if (command == "foreground") {
    return GetForegroundWindow() == window ? "1" : "0";
  }
  if (command == "boxes") {
    return MessageBoxes(window);
  }
  if (command == "layout") {
    return LayoutSize(window);
  }
  if (command == "font") {
    const std::optional<LOGFONTW> font = FontOf(window);
    return font ? std::optional(Utf8(font->lfFaceName) + "\t" + std::to_string(font->lfHeight))
                : std::nullopt;
  }
  if (command == "missing") {
    return MissingGlyphs(window);
  }
  if (command == "widths") {
    return HalfWidthAdvances(window);
  }
  if (command == "client") {
    RECT r{};
    GetClientRect(window, &r);
    return std::to_string(r.right) + " " + std::to_string(r.bottom);
  }
  if (command == "window") {
    RECT r{};
    GetWindowRect(window, &r);
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
           " " + std::to_string(r.bottom);
  }
  const HWND item = GetDlgItem(window, control);
  if (item == nullptr) {
    return std::nullopt;
  }
  if (command == "text") {
    return TextOf(item);
  }
  if (command == "checked") {
    return std::to_string(SendMessageW(item, BM_GETCHECK, 0, 0));
  }
  if (command == "rect") {
    RECT r{};
    GetWindowRect(item, &r);
    return std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
  }
  return std::nullopt;
}

std::optional<std::string> Answer(const std::vector<std::string>& words, HWND window) {
  if (words.empty()) {
    return std::nullopt;
  }
  const std::string_view command = words[0];
  if (command == "acp") {
    return std::to_string(GetACP());
  }
  if (command == "texts") {
    return AllTexts();
  }
  if (command == "put-clipboard") {
    return words.size() == 2 && PutInClipboard(words[1]) ? "1" : "0";
  }
  if (command == "programs") {
    std::vector<std::string> handles;
    for (const HWND program : ProgramWindows()) {
      handles.push_back(Handle(program));
    }
    return Lines(handles);
  }
  if (window == nullptr) {
    const std::vector<HWND> programs = ProgramWindows();
    if (programs.empty()) {
      return std::nullopt;
    }
    window = programs.front();
  }
  return WindowAnswer(window, command, words.size() > 1 ? std::atoi(words[1].c_str()) : 0);
}

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t end = line.find_first_of(" \t\r\n", at);
    if (end != at) {
      words.emplace_back(line.substr(at, end - at));
    }
    if (end == std::string_view::npos) {
      break;
    }
    at = end + 1;
  }
  return words;
}

int Serve() {
  char line[256];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    std::vector<std::string> words = Words(line);
    HWND window = nullptr;
    if (!words.empty()) {
      window = reinterpret_cast<HWND>(std::strtoull(words[0].c_str(), nullptr, 10));
      words.erase(words.begin());
    }
    const std::optional<std::string> answer = Answer(words, window);
    std::fputs(answer ? JsonString(*answer).c_str() : "null", stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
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
  if (words.size() == 1 && words[0] == "serve") {
    return Serve();
  }
  const std::optional<std::string> answer = Answer(words, nullptr);
  if (!answer) {
    return 1;
  }
  std::fwrite(answer->data(), 1, answer->size(), stdout);
  std::fputc('\n', stdout);
  return 0;
}
