// fokuro-help-recorder: stands in for the help engine, for the tests that drive Fokuro.exe
// under Wine. Copied as winhlp32.exe where the system finds it before its own, it is started
// by the help call as the engine is ("winhlp32.exe -x"), takes the engine's window class, and
// appends every file a program asks for as a JSON list line ["FILE"] to help-requests.log
// beside itself. It ends once the window that asked is gone, so that a later program starts
// its own.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "json_string.h"

namespace {

constexpr ULONG_PTR kHelpRequest = 0xA1DE505;
constexpr UINT_PTR kWatchAsker = 1;

// What the help call hands over, the file name in the system's code page at ofsFilename.
struct HelpRequest {
  WORD size;
  WORD command;
  LONG data;
  LONG reserved;
  WORD ofsFilename;
  WORD ofsData;
};

HWND asker = nullptr;

std::wstring LogPath() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring log = path;
  return log.substr(0, log.find_last_of(L'\\') + 1) + L"help-requests.log";
}

std::string Utf8FromSystemCodePage(std::string_view text) {
  const int length = static_cast<int>(text.size());
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  wide.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), length)));
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}

void Record(const COPYDATASTRUCT& copied) {
  if (copied.dwData != kHelpRequest || copied.cbData < sizeof(HelpRequest)) {
    return;
  }
  const auto* request = static_cast<const HelpRequest*>(copied.lpData);
  const char* base = static_cast<const char*>(copied.lpData);
  const std::string_view file =
      request->ofsFilename != 0 && request->ofsFilename < copied.cbData
          ? std::string_view(
                base + request->ofsFilename,
                strnlen(base + request->ofsFilename, copied.cbData - request->ofsFilename))
          : std::string_view();
  if (FILE* log = _wfopen(LogPath().c_str(), L"ab")) {
    std::fprintf(log, "[%s]\n", JsonString(Utf8FromSystemCodePage(file)).c_str());
    std::fclose(log);
  }
}

LRESULT CALLBACK RecorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COPYDATA:
      asker = reinterpret_cast<HWND>(wParam);
      Record(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
      return TRUE;
    case WM_TIMER:
      if (asker != nullptr && !IsWindow(asker)) {
        DestroyWindow(window);
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int main() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = RecorderProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"MS_WINHELP";
  if (RegisterClassW(&windowClass) == 0) {
    return 1;
  }
  const HWND window = CreateWindowW(L"MS_WINHELP", L"help recorder", WS_OVERLAPPED, 0, 0, 0, 0,
                                    nullptr, nullptr, windowClass.hInstance, nullptr);
  if (window == nullptr) {
    return 1;
  }
  SetTimer(window, kWatchAsker, 200, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    DispatchMessageW(&message);
  }
  return 0;
}
