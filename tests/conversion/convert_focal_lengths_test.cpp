/*
 * Parameterised tests for the conversion functions. CropFactorForClass is checked against the
 * exact bits of each expected double. ConvertFocalLengths turns a class number plus wide and tele
 * texts into two result texts, and its cases cover empty, non-numeric, wrapping and zero-byte
 * input. A final test shows that a decimal-comma locale changes neither the reading nor the
 * writing.
 */
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cstdint>
#include <string>

#include "conversion/conversion.h"
#include "named_rows.h"

namespace fokuro {
namespace {

using namespace std::string_literals;

// Each row pairs a class number with the factor's expected bit pattern.
struct FactorRow : fokuro::testing::NamedRow {
  int classNumber;
  std::uint64_t bits;  // the factor's exact double, so a near miss cannot pass
};

class CropFactorForClassTest : public ::testing::TestWithParam<FactorRow> {};

TEST_P(CropFactorForClassTest, GivesTheNearestDouble) {
  // Bits are compared, not doubles, so a value one unit in the last place away fails, and so does
  // -0.0 against 0.0.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(CropFactorForClass(GetParam().classNumber)),
            GetParam().bits);
}

// Only 1001 through 1008 have factors of their own. Zero, out-of-range, negative and INT32_MIN
// class numbers all expect the same bits as class 1001.
INSTANTIATE_TEST_SUITE_P(Rows, CropFactorForClassTest,
                         ::testing::Values(FactorRow{"class_1_0", 1001, 0x3FF0000000000000},
                                           FactorRow{"class_1_1", 1002, 0x3FF199999999999A},
                                           FactorRow{"class_1_2", 1003, 0x3FF3333333333333},
                                           FactorRow{"class_1_3", 1004, 0x3FF4CCCCCCCCCCCD},
                                           FactorRow{"class_1_4", 1005, 0x3FF6666666666666},
                                           FactorRow{"class_1_5", 1006, 0x3FF8000000000000},
                                           FactorRow{"class_1_6", 1007, 0x3FF999999999999A},
                                           FactorRow{"class_1_7", 1008, 0x3FFB333333333333},
                                           FactorRow{"none_checked", 0, 0x3FF0000000000000},
                                           FactorRow{"below_the_range", 1000, 0x3FF0000000000000},
                                           FactorRow{"above_the_range", 1009, 0x3FF0000000000000},
                                           FactorRow{"negative", -1007, 0x3FF0000000000000},
                                           FactorRow{"int_min", INT32_MIN, 0x3FF0000000000000}),
                         testing::RowName{});

// wide and tele are std::string, so a row can embed zero bytes. The expected results are plain C
// strings.
struct ConvertRow : fokuro::testing::NamedRow {
  int classNumber;
  std::string wide;
  std::string tele;
  const char* wideResult;
  const char* teleResult;
};

class ConvertFocalLengthsTest : public ::testing::TestWithParam<ConvertRow> {};

TEST_P(ConvertFocalLengthsTest, GivesBothResults) {
  const ConvertRow& row = GetParam();
  // Both texts are converted in one call, and each result is checked on its own.
  const FocalLengthResults results = ConvertFocalLengths(row.classNumber, row.wide, row.tele);
  EXPECT_EQ(results.wide, row.wideResult);
  EXPECT_EQ(results.tele, row.teleResult);
}

// An empty wide text still yields "0.", while an empty tele text yields "". A tele of one space is
// not empty and gives "0.". Wrapping follows ReadTypedInteger. For example, "2147483648" is read
// as -2147483648, and times the class 1007 factor that gives -3435973836.8, written to ten digits
// as "-3435973837".
INSTANTIATE_TEST_SUITE_P(
    Rows, ConvertFocalLengthsTest,
    ::testing::Values(
        ConvertRow{"prime_at_1_6", 1007, "28", "", "44.8", ""},
        ConvertRow{"zoom_at_1_6", 1007, "18", "55", "28.8", "88."},
        ConvertRow{"full_frame", 1001, "50", "", "50.", ""},
        ConvertRow{"zoom_at_1_5", 1006, "17", "55", "25.5", "82.5"},
        ConvertRow{"zoom_at_1_3", 1004, "24", "70", "31.2", "91."},
        ConvertRow{"zoom_at_1_7", 1008, "10", "20", "17.", "34."},
        ConvertRow{"prime_at_1_1", 1002, "7", "", "7.7", ""},
        ConvertRow{"prime_at_1_2", 1003, "3", "", "3.6", ""},
        ConvertRow{"prime_at_1_4", 1005, "105", "", "147.", ""},
        ConvertRow{"both_empty", 1007, "", "", "0.", ""},
        ConvertRow{"empty_wide", 1007, "", "200", "0.", "320."},
        ConvertRow{"space_is_not_empty", 1007, "28", " ", "44.8", "0."},
        ConvertRow{"zeros", 1007, "0", "0", "0.", "0."},
        ConvertRow{"letters", 1007, "abc", "", "0.", ""},
        ConvertRow{"unit_after_number", 1007, " 35mm", "", "56.", ""},
        ConvertRow{"decimals_ignored", 1007, "3.5", "", "4.8", ""},
        ConvertRow{"full_width_digits", 1007, "\x82\x51\x82\x57", "", "0.", ""},
        ConvertRow{"negative", 1001, "-17", "", "-17.", ""},
        ConvertRow{"none_checked", 0, "100", "", "100.", ""},
        ConvertRow{"unknown_class", 1009, "100", "", "100.", ""},
        ConvertRow{"nine_and_ten_digits", 1001, "999999999", "1000000000", "999999999.",
                   "1000000000"},
        ConvertRow{"decimal_dropped", 1002, "1234567891", "", "1358024680", ""},
        ConvertRow{"ties_away_from_zero", 1006, "666666667", "-666666667", "1000000001",
                   "-1000000001"},
        ConvertRow{"int32_max", 1007, "2147483647", "", "3435973835", ""},
        ConvertRow{"wraps_round", 1007, "2147483648", "", "-3435973837", ""},
        ConvertRow{"extremes", 1008, "-2147483648", "2147483647", "-3650722202", "3650722200"},
        ConvertRow{"eleven_digits_wrap", 1001, "99999999999", "", "1215752191", ""},
        // The tele text ends at its first zero byte: one that starts with it is empty.
        ConvertRow{"tele_zero_byte_first", 1007, "28",
                   "\0"
                   "55"s,
                   "44.8", ""},
        ConvertRow{"tele_zero_byte_later", 1007, "28",
                   "55\0"
                   "1"s,
                   "44.8", "88."},
        ConvertRow{"long_texts_read_whole", 1007, std::string(300, ' ') + "28",
                   std::string(256, '\t') + "55", "44.8", "88."}),
    testing::RowName{});

// The program runs under the user's locale; one that writes a decimal comma and groups
// thousands must change neither the point nor the digits read.
TEST(ConvertFocalLengthsLocale, KeepsTheFullStopUnderADecimalCommaLocale) {
  // The name is copied into a std::string because later setlocale calls may overwrite the buffer
  // the returned pointer points to.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  // The name on Linux (generated by scripts/install-deps.sh), then the C runtime's on Windows.
  const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr ||
                      std::setlocale(LC_ALL, "German_Germany.1252") != nullptr;
  ASSERT_TRUE(german) << "no German locale (scripts/install-deps.sh generates de_DE.UTF-8)";
  // Without this check, a locale that loaded but still writes a full stop would let the test pass
  // without testing anything.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  const FocalLengthResults results = ConvertFocalLengths(1007, "28", "1234567891");
  // The earlier locale is restored before the expectations, so a failure here does not leave later
  // tests under the German locale.
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_EQ(results.wide, "44.8");
  // 1234567891 times the class 1007 factor is 1975308625.6. At ten integer digits the decimal is
  // dropped, and it rounds to 1975308626.
  EXPECT_EQ(results.tele, "1975308626");
}

}  // namespace
}  // namespace fokuro
