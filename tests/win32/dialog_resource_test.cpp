// Dialog 102 as the system's dialog manager reads it from the built program: every property
// and every control of the description the Linux window is built from.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "program_file.h"
#include "resource_cursor.h"
#include "ui/converter_template.h"
#include "ui/resource.h"

namespace fokuro::testing {
namespace {

using framework::ControlKind;
using framework::ControlTemplate;

// The resources are looked up in this language; a dialog stored under another one is not found.
constexpr WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

// One control item as stored in an extended dialog template.
struct ItemRead {
  DWORD style, exStyle;
  int x, y, width, height;
  int id;
  NameOrNumber windowClass;
  NameOrNumber text;
};

// The extended dialog header fields, the optional font block and the items that follow.
struct DialogRead {
  DWORD style, exStyle;
  int x, y, width, height;
  NameOrNumber menu, windowClass;
  std::wstring title;
  int pointSize, weight, italic, charset;
  std::wstring face;
  std::vector<ItemRead> items;
};

// Walks the bytes in the order an extended dialog template stores them: header, menu, class,
// title, font when DS_SETFONT is set, then each item aligned to four bytes. A wrong version or
// signature is reported but parsing continues.
DialogRead ReadDialog(std::span<const std::byte> bytes) {
  ResourceCursor in(bytes);
  DialogRead dialog{};
  EXPECT_EQ(in.Read<std::uint16_t>(), 1) << "extended template version";
  EXPECT_EQ(in.Read<std::uint16_t>(), 0xFFFF) << "extended template signature";
  in.Read<std::uint32_t>();  // help number
  dialog.exStyle = in.Read<std::uint32_t>();
  dialog.style = in.Read<std::uint32_t>();
  // The item count read here bounds the item loop below.
  const auto count = in.Read<std::uint16_t>();
  dialog.x = in.Read<std::int16_t>();
  dialog.y = in.Read<std::int16_t>();
  dialog.width = in.Read<std::int16_t>();
  dialog.height = in.Read<std::int16_t>();
  dialog.menu = in.ReadNameOrNumber();
  dialog.windowClass = in.ReadNameOrNumber();
  dialog.title = in.ReadString();
  // The font block is present only when DS_SETFONT is set; otherwise the font fields stay zero
  // from the value-initialised DialogRead.
  if ((dialog.style & DS_SETFONT) != 0) {
    dialog.pointSize = in.Read<std::uint16_t>();
    dialog.weight = in.Read<std::uint16_t>();
    dialog.italic = in.Read<std::uint8_t>();
    dialog.charset = in.Read<std::uint8_t>();
    dialog.face = in.ReadString();
  }
  for (unsigned i = 0; i < count; ++i) {
    // Each item starts on a four-byte boundary, so padding after the previous variable-length item
    // is skipped first.
    in.AlignTo4();
    ItemRead item{};
    in.Read<std::uint32_t>();  // help number
    item.exStyle = in.Read<std::uint32_t>();
    item.style = in.Read<std::uint32_t>();
    item.x = in.Read<std::int16_t>();
    item.y = in.Read<std::int16_t>();
    item.width = in.Read<std::int16_t>();
    item.height = in.Read<std::int16_t>();
    // Item numbers are 32 bits wide in this format.
    item.id = in.Read<std::int32_t>();
    item.windowClass = in.ReadNameOrNumber();
    item.text = in.ReadNameOrNumber();
    // The length word is read first and then that many creation-data bytes are skipped, keeping
    // the cursor on the next item.
    in.Skip(in.Read<std::uint16_t>());  // creation data
    dialog.items.push_back(std::move(item));
  }
  return dialog;
}

// The predefined classes by their numbers (0x0080 button, 0x0081 edit, 0x0082 static) or by
// name, as either may be stored.
std::string ClassName(const NameOrNumber& windowClass) {
  // A class stored as a number is mapped to its name; an unknown number becomes "#" plus its
  // decimal value, which matches no expected name.
  if (const auto* number = std::get_if<unsigned>(&windowClass)) {
    switch (*number) {
      case 0x80:
        return "BUTTON";
      case 0x81:
        return "EDIT";
      case 0x82:
        return "STATIC";
    }
    return "#" + std::to_string(*number);
  }
  // Names are upper-cased in ASCII only, so "Button" and "BUTTON" compare equal.
  std::string name = Utf8(std::get<std::wstring>(windowClass));
  for (char& c : name) {
    c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return name;
}

struct KindOnPlatform {
  const char* windowClass;
  DWORD style;
};

// The window class and base style each framework kind must become in the resource.
KindOnPlatform Expected(ControlKind kind) {
  switch (kind) {
    case ControlKind::AutoRadioButton:
      return {"BUTTON", BS_AUTORADIOBUTTON};
    case ControlKind::PushButton:
      return {"BUTTON", BS_PUSHBUTTON};
    case ControlKind::Edit:
      return {"EDIT", ES_LEFT};
    case ControlKind::Label:
      return {"STATIC", SS_LEFT};
    case ControlKind::GroupBox:
      return {"BUTTON", BS_GROUPBOX};
    case ControlKind::IconPicture:
      return {"STATIC", SS_ICON};
  }
  // Reached only for a value outside the enumerators; "?" matches no class name.
  return {"?", 0};
}

// Builds the exact style word expected: child and visible, the kind's base style, plus one
// platform bit per framework behaviour. kLeftAligned has no entry because the left-aligned edit
// and static styles are the zero default.
DWORD ExpectedStyle(const ControlTemplate& control) {
  DWORD style = WS_CHILD | WS_VISIBLE | Expected(control.kind).style;
  const std::pair<framework::ControlStyle, DWORD> bits[] = {
      {framework::kGroupStart, WS_GROUP},        {framework::kTabStop, WS_TABSTOP},
      {framework::kReadOnly, ES_READONLY},       {framework::kBorder, WS_BORDER},
      {framework::kAutoHScroll, ES_AUTOHSCROLL}, {framework::kMultiLine, BS_MULTILINE},
      {framework::kNotify, SS_NOTIFY},
  };
  for (const auto& [behaviour, bit] : bits) {
    if (control.Has(behaviour)) {
      style |= bit;
    }
  }
  return style;
}

// Parses the dialog resource once for the whole suite and shares it between tests.
class DialogResource : public ::testing::Test {
 protected:
  // If the resource is missing the ASSERT returns early and dialog stays null, so each test's
  // ASSERT_NE fails instead of dereferencing it.
  static void SetUpTestSuite() {
    const auto bytes = ResourceBytes(RT_DIALOG, IDD_CONVERTER_DIALOG, kJapanese);
    ASSERT_FALSE(bytes.empty()) << "no Japanese dialog 102";
    dialog = new DialogRead(ReadDialog(bytes));
  }
  static void TearDownTestSuite() { delete dialog; }
  // Owned here; freed in TearDownTestSuite.
  static inline DialogRead* dialog = nullptr;
  const framework::DialogTemplate& description = ConverterDialogTemplate();
};

TEST_F(DialogResource, WindowHasTheTitleFontAndClientSizeOfTheDescription) {
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Utf8(dialog->title), description.title);
  EXPECT_EQ(Utf8(dialog->face), description.font.face);
  EXPECT_EQ(dialog->pointSize, description.font.pointSize);
  // The description has no weight, italic or charset fields, so the resource must carry fixed
  // defaults.
  EXPECT_EQ(dialog->weight, FW_NORMAL);
  EXPECT_EQ(dialog->italic, 0);
  EXPECT_EQ(dialog->charset, DEFAULT_CHARSET);
  EXPECT_EQ(dialog->width, description.clientWidth);
  EXPECT_EQ(dialog->height, description.clientHeight);
  EXPECT_EQ(dialog->x, 0);
  EXPECT_EQ(dialog->y, 0);
  EXPECT_EQ(dialog->menu, NameOrNumber(std::wstring())) << "no menu bar";
  EXPECT_EQ(dialog->windowClass, NameOrNumber(std::wstring())) << "the system's dialog class";
}

// Each optional frame box is compared against the description's flag, so turning one on in either
// place alone fails.
TEST_F(DialogResource, FrameIsAFixedTopLevelWindowWithOnlyACloseBoxAndATaskBarButton) {
  ASSERT_NE(dialog, nullptr);
  const framework::DialogFrame& frame = description.frame;
  const DWORD style = dialog->style;
  EXPECT_EQ(style & WS_POPUP, WS_POPUP);
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_EQ(style & DS_MODALFRAME, DS_MODALFRAME) << "dialog frame";
  EXPECT_EQ((style & WS_SYSMENU) != 0, frame.systemMenu);
  EXPECT_EQ((style & WS_MINIMIZEBOX) != 0, frame.minimizeBox);
  EXPECT_EQ((style & WS_MAXIMIZEBOX) != 0, frame.maximizeBox);
  EXPECT_EQ((style & DS_CONTEXTHELP) != 0, frame.contextHelp);
  EXPECT_EQ((style & WS_THICKFRAME) != 0, frame.resizable);
  EXPECT_EQ((dialog->exStyle & WS_EX_APPWINDOW) != 0, frame.taskBarButton);
  // Placed by the framework's centring, from (0, 0) in client coordinates.
  EXPECT_EQ(style & (DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN), 0u);
  // Bits the description cannot express must all be off.
  EXPECT_EQ(style & (WS_CHILD | WS_VSCROLL | WS_HSCROLL | WS_DISABLED), 0u);
  // WS_EX_APPWINDOW is the only extended style allowed.
  EXPECT_EQ(dialog->exStyle & ~DWORD{WS_EX_APPWINDOW}, 0u);
}

// The resource and the description must list the same controls in the same order; SCOPED_TRACE
// names which one differs.
TEST_F(DialogResource, ControlsMatchTheDescriptionOneByOneInTemplateOrder) {
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->items.size(), description.controls.size());
  for (std::size_t i = 0; i < dialog->items.size(); ++i) {
    const ItemRead& item = dialog->items[i];
    const ControlTemplate& control = description.controls[i];
    SCOPED_TRACE("control #" + std::to_string(i + 1) + ", number " + std::to_string(control.id));
    // Only the low 16 bits are compared, as signed, so a number stored zero-extended still matches
    // a negative number in the description.
    EXPECT_EQ(static_cast<std::int16_t>(item.id), control.id);
    EXPECT_EQ(ClassName(item.windowClass), Expected(control.kind).windowClass);
    // Printed in hex on failure so the differing style bits are readable.
    EXPECT_EQ(item.style, ExpectedStyle(control)) << std::hex << item.style;
    EXPECT_EQ(item.exStyle, 0u);
    EXPECT_EQ(item.x, control.x);
    EXPECT_EQ(item.y, control.y);
    EXPECT_EQ(item.width, control.width);
    EXPECT_EQ(item.height, control.height);
    // The icon picture's text field holds the icon resource number; every other control holds its
    // caption as a string.
    if (control.kind == ControlKind::IconPicture) {
      EXPECT_EQ(item.text, NameOrNumber(static_cast<unsigned>(control.iconResource)));
    } else {
      ASSERT_TRUE(std::holds_alternative<std::wstring>(item.text));
      EXPECT_EQ(Utf8(std::get<std::wstring>(item.text)), control.text);
    }
  }
}

}  // namespace
}  // namespace fokuro::testing
