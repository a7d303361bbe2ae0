// A dialog template's face read and replaced, on a small template of known bytes: the bytes
// before the face and every control after it must come through unchanged.
#include "framework/win32/template_font_face.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "named_rows.h"

namespace framework::win32 {
namespace {

constexpr std::uint32_t kSetFont = 0x40;

class TemplateBytes {
 public:
  TemplateBytes& Word(std::uint16_t value) {
    bytes.push_back(static_cast<std::byte>(value & 0xFF));
    bytes.push_back(static_cast<std::byte>(value >> 8));
    return *this;
  }
  TemplateBytes& DoubleWord(std::uint32_t value) {
    return Word(static_cast<std::uint16_t>(value & 0xFFFF))
        .Word(static_cast<std::uint16_t>(value >> 16));
  }
  TemplateBytes& Text(std::u16string_view text) {
    for (const char16_t unit : text) {
      Word(unit);
    }
    return Word(0);
  }
  TemplateBytes& AlignTo4() {
    bytes.resize((bytes.size() + 3) & ~std::size_t{3});
    return *this;
  }
  std::vector<std::byte> bytes;
};

// DLGTEMPLATEEX up to its face: a menu by number, a class by name, a title.
TemplateBytes Header(std::uint16_t version = 1, std::uint32_t style = kSetFont) {
  TemplateBytes t;
  t.Word(version).Word(0xFFFF).DoubleWord(0).DoubleWord(0).DoubleWord(style);
  t.Word(2).Word(0).Word(0).Word(200).Word(100);  // two controls; x, y, cx, cy
  t.Word(0xFFFF).Word(7).Text(u"DlgClass").Text(u"Fokuro（何ミリ？）");
  t.Word(11).Word(400).Word(0x0100);  // point size, weight, italic, character set
  return t;
}

// Two DLGITEMTEMPLATEEX, each aligned to 4: a button by class number and an edit.
std::vector<std::byte> Controls() {
  TemplateBytes t;
  t.DoubleWord(0).DoubleWord(0).DoubleWord(0x50010000).Word(7).Word(8).Word(50).Word(14);
  t.DoubleWord(2008).Word(0xFFFF).Word(0x0080).Text(u"変換").Word(0).AlignTo4();
  t.DoubleWord(0).DoubleWord(0x200).DoubleWord(0x50810080).Word(7).Word(30).Word(60).Word(12);
  t.DoubleWord(3010).Text(u"Edit").Text(u"").Word(0);
  return t.bytes;
}

std::vector<std::byte> Dialog(std::u16string_view face) {
  TemplateBytes t = Header();
  t.Text(face).AlignTo4();
  const std::vector<std::byte> controls = Controls();
  t.bytes.insert(t.bytes.end(), controls.begin(), controls.end());
  return t.bytes;
}

std::vector<std::byte> Tail(const std::vector<std::byte>& bytes, std::size_t from) {
  return {bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end()};
}

struct FaceRow : fokuro::testing::NamedRow {
  std::u16string from;
  std::u16string to;
};

class ReplacingTheFace : public ::testing::TestWithParam<FaceRow> {};

TEST_P(ReplacingTheFace, ChangesTheFaceAndNothingElse) {
  const FaceRow& row = GetParam();
  const std::vector<std::byte> compiled = Dialog(row.from);
  const std::optional<TemplateFontFace> found = FindTemplateFontFace(compiled);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->face, row.from);
  EXPECT_EQ(Tail(compiled, found->itemsOffset), Controls());

  const std::vector<std::byte> made = WithFontFace(compiled, *found, row.to);
  EXPECT_EQ(made, Dialog(row.to));
  const std::optional<TemplateFontFace> again = FindTemplateFontFace(made);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->face, row.to);
  EXPECT_EQ(again->itemsOffset % 4, 0U);
  EXPECT_EQ(Tail(made, again->itemsOffset), Controls());
}

// Faces of every length modulo two characters, so the controls move by each padding there is.
INSTANTIATE_TEST_SUITE_P(
    Faces, ReplacingTheFace,
    ::testing::Values(FaceRow{{"longer"}, u"ＭＳ ゴシック", u"Noto Sans Mono CJK JP"},
                      FaceRow{{"shorter"}, u"ＭＳ ゴシック", u"VL"},
                      FaceRow{{"one_character_longer"}, u"ＭＳ ゴシック", u"IPAGothic"},
                      FaceRow{{"the_same"}, u"IPAGothic", u"IPAGothic"},
                      FaceRow{{"empty"}, u"", u"MS Gothic"}),
    fokuro::testing::RowName{});

TEST(FindTemplateFontFace, AnswersNothingForATemplateWithoutAFace) {
  struct Case {
    const char* name;
    std::vector<std::byte> bytes;
  };
  const std::size_t faceStart = Header().bytes.size();
  std::vector<std::byte> cut = Dialog(u"ＭＳ ゴシック");
  cut.resize(faceStart + 4);  // in the middle of the face
  std::vector<std::byte> cutEarly = Dialog(u"ＭＳ ゴシック");
  cutEarly.resize(20);
  const Case cases[] = {
      {"an old DLGTEMPLATE", (Header(0).Text(u"X").AlignTo4()).bytes},
      {"no font named", (Header(1, 0).Text(u"X").AlignTo4()).bytes},
      {"cut in the face", cut},
      {"cut in the fixed part", cutEarly},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(FindTemplateFontFace(c.bytes)) << c.name;
  }
}

TEST(FindTemplateFontFace, ATemplateWithoutControlsEndsAtItsFace) {
  TemplateBytes t = Header();
  t.Text(u"IPAGothic");  // no padding after the last field
  const std::optional<TemplateFontFace> found = FindTemplateFontFace(t.bytes);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->itemsOffset, t.bytes.size());
  const std::vector<std::byte> made = WithFontFace(t.bytes, *found, u"MS Gothic");
  EXPECT_EQ(FindTemplateFontFace(made)->face, u"MS Gothic");
}

}  // namespace
}  // namespace framework::win32
