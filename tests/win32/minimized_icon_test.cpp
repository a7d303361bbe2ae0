// The window while minimized: it draws the program's icon itself, centred on its client
// area at the system's icon size, and hands the same icon out for dragging.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "live_converter_window.h"
#include "ui/app_icon.h"
#include "ui/resource.h"

namespace fokuro::testing {
namespace {

// Colours as 0xRRGGBB, row by row.
using Pixels = std::vector<std::vector<long>>;

// The XPM's pixels: colour as 0xRRGGBB, or -1 where the mask makes it transparent.
Pixels XpmPixels() {
  const auto xpm = AppIcon().xpm;
  int width = 0, height = 0, colours = 0;
  std::istringstream(xpm[0]) >> width >> height >> colours;
  std::map<char, long> colourOf;
  for (int i = 1; i <= colours; ++i) {
    const std::string line = xpm[static_cast<std::size_t>(i)];
    std::istringstream rest(line.substr(1));
    std::string key, value;
    rest >> key >> value;
    colourOf[line[0]] = value == "None" ? -1 : std::stol(value.substr(1), nullptr, 16);
  }
  Pixels pixels;
  for (int y = 0; y < height; ++y) {
    const std::string row = xpm[static_cast<std::size_t>(1 + colours + y)];
    std::vector<long> line;
    for (int x = 0; x < width; ++x) {
      line.push_back(colourOf.at(row[static_cast<std::size_t>(x)]));
    }
    pixels.push_back(line);
  }
  return pixels;
}

// What the window's client area shows.
Pixels ClientPixels(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  const int width = client.right;
  const int height = client.bottom;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HDC windowDc = GetDC(window);
  const HDC memory = CreateCompatibleDC(windowDc);
  const HBITMAP bitmap = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, windowDc, 0, 0, SRCCOPY);
  GdiFlush();
  Pixels pixels;
  const auto* data = static_cast<const std::uint32_t*>(bits);
  for (int y = 0; y < height && data != nullptr; ++y) {
    std::vector<long> line;
    for (int x = 0; x < width; ++x) {
      line.push_back(static_cast<long>(data[y * width + x] & 0xFFFFFF));
    }
    pixels.push_back(line);
  }
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, windowDc);
  return pixels;
}

// Wine, like today's Windows, gives a minimized window an empty client area and paints it
// as a short title bar, so the icon the window draws is never seen. The window is made what
// a system that shows minimized windows as icons makes it: no frame, the client area the
// whole window (where the paint DC of an iconic window starts), no control showing, and the
// style bit IsIconic reads. Then it repaints: the program's own paint path, now visible.
Pixels PaintedWhileIconic(HWND window) {
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    ShowWindow(child, SW_HIDE);
  }
  constexpr LONG_PTR kFrame = WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME | WS_SYSMENU;
  constexpr LONG_PTR kExtendedFrame =
      WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;
  SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) & ~kFrame);
  SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) & ~kExtendedFrame);
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, outer.right - outer.left);
  EXPECT_EQ(client.bottom, outer.bottom - outer.top);
  SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | WS_MINIMIZE);
  EXPECT_TRUE(IsIconic(window));
  InvalidateRect(window, nullptr, TRUE);
  Settle(window);
  return ClientPixels(window);
}

TEST(MinimizedWindow, DrawsTheProgramIconCentredOnItsClientArea) {
  ASSERT_EQ(SystemDpi(), ExpectedDpi());
  Pixels painted;
  ASSERT_TRUE(WithConverterWindow([&](HWND window) { painted = PaintedWhileIconic(window); }));
  ASSERT_FALSE(painted.empty());
  const int height = static_cast<int>(painted.size());
  const int width = static_cast<int>(painted[0].size());
  // The system's standard icon size, at which the icon is drawn: 32 at 96 DPI, more above.
  const int size = GetSystemMetrics(SM_CXICON);
  ASSERT_EQ(GetSystemMetrics(SM_CYICON), size);
  ASSERT_EQ(size, 32 * ExpectedDpi() / 96);

  // The icon's pixel map scaled to the drawn size; -1 where its mask shows the background.
  const Pixels icon = XpmPixels();
  const auto source = [&](int x, int y) {
    return icon[static_cast<std::size_t>(y * 32 / size)][static_cast<std::size_t>(x * 32 / size)];
  };
  // Where the icon's opaque pixels begin in the map, and so where they must begin on screen.
  int firstOpaqueX = size, firstOpaqueY = size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (source(x, y) >= 0) {
        firstOpaqueX = std::min(firstOpaqueX, x);
        firstOpaqueY = std::min(firstOpaqueY, y);
      }
    }
  }
  const long background = painted[0][0];
  int paintedLeft = width, paintedTop = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (painted[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != background) {
        paintedLeft = std::min(paintedLeft, x);
        paintedTop = std::min(paintedTop, y);
      }
    }
  }
  ASSERT_LT(paintedLeft, width) << "nothing drawn on the window's face";
  const int left = paintedLeft - firstOpaqueX;
  const int top = paintedTop - firstOpaqueY;
  // Centred: the margins either side differ by at most the one pixel of rounding.
  EXPECT_LE(std::abs(left - (width - size - left)), 1) << "left " << left << " of " << width;
  EXPECT_LE(std::abs(top - (height - size - top)), 1) << "top " << top << " of " << height;

  int wrong = 0, opaque = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool inIcon = x >= left && x < left + size && y >= top && y < top + size;
      const long expected = inIcon ? source(x - left, y - top) : background;
      if (expected < 0) {
        continue;  // the background through the mask
      }
      opaque += inIcon ? 1 : 0;
      const long seen = painted[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      if (seen != expected && ++wrong <= 10) {
        ADD_FAILURE() << "pixel " << x << "," << y << " (icon " << x - left << "," << y - top
                      << "): " << std::hex << seen << " instead of " << expected;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(opaque, size * size / 2);
}

TEST(MinimizedWindow, HandsOutIcon128ForDragging) {
  const HICON programIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP_ICON));
  ASSERT_NE(programIcon, nullptr);
  ASSERT_TRUE(WithConverterWindow([&](HWND window) {
    ShowWindow(window, SW_MINIMIZE);
    Settle(window);
    ASSERT_TRUE(IsIconic(window));
    const auto dragged = reinterpret_cast<HICON>(SendMessageW(window, WM_QUERYDRAGICON, 0, 0));
    EXPECT_EQ(dragged, programIcon);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0)), programIcon);
  }));
}

}  // namespace
}  // namespace fokuro::testing
