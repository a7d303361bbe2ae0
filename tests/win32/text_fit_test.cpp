// Every control of the program's window at the system DPI (96 and 144 in the test runs): the
// dialog manager lays it out from the template and the font at that DPI, and no text is cut.
// Each text is measured with the control's own font (WM_GETFONT) on its DC, against the room
// the system's control leaves it inside its client area.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "framework/dialog_template.h"
#include "live_converter_window.h"
#include "ui/converter_template.h"

namespace fokuro::testing {
namespace {

using framework::ControlKind;
using framework::ControlTemplate;

// Texts wider than their control on this platform: the crop-class radio button 1006 holds 46
// half-width cells, 184 dialog units in a fixed-pitch font whose half-width cell is 4 units,
// in a control 179 units wide that also holds the radio's circle. docs/windows.md tells.
const std::set<std::string> kKnownCut = {"1006"};

std::wstring Wide(std::string_view utf8) {
  const int length = static_cast<int>(utf8.size());
  std::wstring text(
      static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0)),
      L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, text.data(), static_cast<int>(text.size()));
  return text;
}

struct Measure {
  std::string name;  // the control's number, or its text for controls without one
  SIZE room{};       // what the control leaves its text
  SIZE text{};       // what the text needs, with the control's font
};

// The room inside the client area, by the system's way of drawing each kind: a push button's
// raised edge on every side, a radio button's circle (the system's check-mark size) and the
// gap after it (half the width of "0"), a group box's text inset by 7 pixels either side.
SIZE Room(ControlKind kind, HDC dc, const RECT& client) {
  SIZE room{client.right, client.bottom};
  switch (kind) {
    case ControlKind::PushButton:
      room.cx -= 2 * GetSystemMetrics(SM_CXEDGE);
      room.cy -= 2 * GetSystemMetrics(SM_CYEDGE);
      break;
    case ControlKind::AutoRadioButton: {
      INT zero = 0;
      GetCharWidth32W(dc, L'0', L'0', &zero);
      room.cx -= GetSystemMetrics(SM_CXMENUCHECK) + zero / 2;
      break;
    }
    case ControlKind::GroupBox:
      room.cx -= 2 * 7;
      break;
    default:
      break;
  }
  return room;
}

// What the text needs as the control draws it: labels and multi-line buttons wrap at the
// room's width (DrawText measures the wrapped block), other texts stay on one line.
SIZE TextNeeds(const ControlTemplate& control, HDC dc, const std::wstring& text, SIZE room) {
  const bool wraps = control.kind == ControlKind::Label || control.Has(framework::kMultiLine);
  if (!wraps) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
  }
  RECT block{0, 0, room.cx, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &block,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  return {block.right, block.bottom};
}

std::vector<Measure> MeasureTexts(HWND window) {
  std::vector<Measure> measures;
  const auto controls = ConverterDialogTemplate().controls;
  HWND child = GetWindow(window, GW_CHILD);
  for (const ControlTemplate& control : controls) {
    if (child == nullptr) {
      ADD_FAILURE() << "fewer windows than controls";
      break;
    }
    const HWND item = child;
    child = GetWindow(child, GW_HWNDNEXT);
    if (control.text.empty()) {
      continue;
    }
    const std::wstring text = Wide(control.text);
    std::wstring shown(static_cast<std::size_t>(GetWindowTextLengthW(item)) + 1, L'\0');
    shown.resize(static_cast<std::size_t>(
        GetWindowTextW(item, shown.data(), static_cast<int>(shown.size()))));
    EXPECT_EQ(shown, text) << "the windows are not in template order";
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(item, WM_GETFONT, 0, 0));
    EXPECT_NE(font, nullptr);
    const HDC dc = GetDC(item);
    const HGDIOBJ previous = SelectObject(dc, font);
    RECT client{};
    GetClientRect(item, &client);
    Measure measure;
    measure.name = control.id != framework::IDC_STATIC ? std::to_string(control.id)
                                                       : std::string(control.text);
    measure.room = Room(control.kind, dc, client);
    measure.text = TextNeeds(control, dc, text, measure.room);
    SelectObject(dc, previous);
    ReleaseDC(item, dc);
    measures.push_back(measure);
  }
  return measures;
}

TEST(TextFit, EveryTextFitsItsControlButTheKnownOne) {
  ASSERT_EQ(SystemDpi(), ExpectedDpi());
  std::vector<Measure> measures;
  ASSERT_TRUE(WithConverterWindow([&](HWND window) { measures = MeasureTexts(window); }));
  ASSERT_FALSE(measures.empty());
  for (const Measure& m : measures) {
    const bool fits = m.text.cx <= m.room.cx && m.text.cy <= m.room.cy;
    std::printf("%-48s text %4ld x %3ld  room %4ld x %3ld  %s\n", m.name.c_str(), m.text.cx,
                m.text.cy, m.room.cx, m.room.cy, fits ? "fits" : "CUT");
    EXPECT_EQ(fits, !kKnownCut.contains(m.name))
        << m.name << ": text " << m.text.cx << " x " << m.text.cy << " in room " << m.room.cx
        << " x " << m.room.cy << " at " << SystemDpi() << " DPI";
  }
}

// The window's font follows the DPI: 11 points are 11 * DPI / 72 pixels high, so the
// dialog units, and every control with them, grow with it instead of being stretched.
TEST(TextFit, TheFontAndEveryControlFollowTheDpi) {
  ASSERT_EQ(SystemDpi(), ExpectedDpi());
  ASSERT_TRUE(WithConverterWindow([&](HWND window) {
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    LOGFONTW description{};
    ASSERT_NE(GetObjectW(font, sizeof description, &description), 0);
    EXPECT_EQ(description.lfHeight, -MulDiv(11, ExpectedDpi(), 72));
    HWND child = GetWindow(window, GW_CHILD);
    for (const ControlTemplate& control : ConverterDialogTemplate().controls) {
      ASSERT_NE(child, nullptr);
      // Place and size are mapped one by one, as the dialog manager makes each control.
      RECT place{control.x, control.y, control.width, control.height};
      MapDialogRect(window, &place);
      RECT expected{place.left, place.top, place.left + place.right, place.top + place.bottom};
      if (control.kind == ControlKind::IconPicture) {
        // The system sizes an icon picture to its icon.
        expected.right = expected.left + GetSystemMetrics(SM_CXICON);
        expected.bottom = expected.top + GetSystemMetrics(SM_CYICON);
      }
      RECT placed{};
      GetWindowRect(child, &placed);
      MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&placed), 2);
      EXPECT_TRUE(EqualRect(&placed, &expected))
          << control.id << " " << control.text << ": at " << placed.left << "," << placed.top << " "
          << placed.right - placed.left << " x " << placed.bottom - placed.top;
      child = GetWindow(child, GW_HWNDNEXT);
    }
  }));
}

}  // namespace
}  // namespace fokuro::testing
