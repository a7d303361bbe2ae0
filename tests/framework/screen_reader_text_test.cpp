/*
 * Checks the name and description a screen reader gets for each control of one fixed dialog
 * layout, with each row giving only a control id and the two expected texts. Each case finds the
 * control in kDialog, asks ScreenReaderTextOf for its text with the whole dialog as context, and
 * compares both fields. The rows expect a field's name to join its frame's title with the label
 * above it, a radio's description to be its frame's title, and a given name to win over the
 * control's own text.
 */
#include "framework/dialog_manager/screen_reader_text.h"

#include <gtest/gtest.h>

#include <array>

#include "named_rows.h"

namespace framework {
namespace {

using enum ControlKind;

// Two frames, each holding the same two labels over two fields, a radio group in its own
// frame, and controls that no frame or label surrounds.
constexpr std::array kControls{
    ControlTemplate{101, AutoRadioButton, "one", 13, 19, 100, 8, kGroupStart},
    ControlTemplate{102, AutoRadioButton, "two", 13, 29, 100, 8, kNoStyle},
    ControlTemplate{IDC_STATIC, GroupBox, "Class", 7, 7, 201, 40, kGroupStart},
    ControlTemplate{IDC_STATIC, GroupBox, "Lens", 7, 50, 201, 42, kNoStyle},
    ControlTemplate{IDC_STATIC, Label, "Wide", 13, 59, 78, 8, kNoStyle},
    ControlTemplate{IDC_STATIC, Label, "Tele", 112, 59, 78, 8, kNoStyle},
    ControlTemplate{201, Edit, "", 13, 73, 81, 14, kTabStop},
    ControlTemplate{202, Edit, "", 112, 73, 81, 14, kTabStop},
    ControlTemplate{IDC_STATIC, GroupBox, "Body", 7, 95, 201, 42, kNoStyle},
    ControlTemplate{IDC_STATIC, Label, "Wide", 13, 104, 78, 8, kNoStyle},
    ControlTemplate{IDC_STATIC, Label, "Tele", 112, 104, 78, 8, kNoStyle},
    ControlTemplate{301, Edit, "", 13, 118, 81, 14, kReadOnly},
    ControlTemplate{302, Edit, "", 112, 118, 81, 14, kReadOnly},
    // Outside every frame; the label under it is not its label.
    ControlTemplate{401, Edit, "", 13, 150, 81, 14, kTabStop},
    ControlTemplate{IDC_STATIC, Label, "Below", 13, 166, 78, 8, kNoStyle},
    ControlTemplate{501, PushButton, "Convert", 67, 194, 73, 17, kTabStop},
    ControlTemplate{502, IconPicture, "", 7, 194, 20, 20, kNotify, 1, "Open the page"},
    ControlTemplate{503, PushButton, "Go", 150, 194, 40, 17, kNoStyle, 0, "Go to the page"},
};

// Lens spans y 50 to 92 and Body y 95 to 137, so field 301 at y 118 has the "Wide" labels at y 59
// and y 104 above it but only the one at y 104 inside its frame, and the rows expect "Body Wide".
constexpr DialogTemplate kDialog{.id = 1,
                                 .title = "t",
                                 .font = {.face = "f", .pointSize = 9},
                                 .clientWidth = 217,
                                 .clientHeight = 218,
                                 .frame = {},
                                 .controls = kControls};

// control is the id looked up in kDialog; said and description are the expected name and
// description, with "" meaning none.
struct Row : fokuro::testing::NamedRow {
  int control;
  const char* said;
  const char* description;
};

class ScreenReaderTextTest : public ::testing::TestWithParam<Row> {};

TEST_P(ScreenReaderTextTest, NamesTheControlFromItsSurroundings) {
  const Row& row = GetParam();
  // A missing id makes FindControl return nullptr, and the ASSERT stops the case before it is
  // dereferenced.
  const ControlTemplate* control = kDialog.FindControl(row.control);
  ASSERT_NE(control, nullptr);
  const ScreenReaderText text = ScreenReaderTextOf(kDialog, *control);
  EXPECT_EQ(text.name, row.said);
  EXPECT_EQ(text.description, row.description);
}

// The radios come before the "Class" frame in kControls, yet their rows still expect "Class", so
// the result must not depend on the frame being listed first.
INSTANTIATE_TEST_SUITE_P(
    Controls, ScreenReaderTextTest,
    ::testing::Values(Row{"first radio", 101, "one", "Class"},
                      Row{"second radio", 102, "two", "Class"},
                      Row{"upper wide field", 201, "Lens Wide", ""},
                      Row{"upper tele field", 202, "Lens Tele", ""},
                      Row{"lower wide field under an upper label", 301, "Body Wide", ""},
                      Row{"lower tele field", 302, "Body Tele", ""},
                      Row{"field without frame or label above", 401, "", ""},
                      Row{"button by its text", 501, "Convert", ""},
                      Row{"picture by its given name", 502, "Open the page", ""},
                      Row{"given name before the text", 503, "Go to the page", ""}),
    fokuro::testing::RowName{});

}  // namespace
}  // namespace framework
