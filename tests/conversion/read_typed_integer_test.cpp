/*
 * Table tests for ReadTypedInteger. The rows cover C whitespace skipping, one optional sign,
 * decimal digits only, a stop at the first non-digit or zero byte, and wrapping modulo 2^32 into a
 * 32-bit int. No error is reported: every unreadable input reads as 0. A separate test covers
 * texts longer than 255 bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "conversion/conversion.h"
#include "named_rows.h"

namespace fokuro {
namespace {

using namespace std::string_literals;

// text is std::string so that a row can hold zero bytes past its start.
struct ReadRow : fokuro::testing::NamedRow {
  std::string text;
  std::int32_t number;
};

class ReadTypedIntegerTest : public ::testing::TestWithParam<ReadRow> {};

// The std::string converts to the function's parameter with its full length, so embedded zero
// bytes reach the function.
TEST_P(ReadTypedIntegerTest, ReadsTheNumber) {
  EXPECT_EQ(ReadTypedInteger(GetParam().text), GetParam().number);
}

// The text is cut at the first digit after the optional sign, so "3.5" gives 3, "1e3" gives 1 and
// "0x1A" gives 0. A sign must be followed directly by a digit. For wrapping, 99999999999 minus 23
// times 4294967296 leaves 1215752191.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReadTypedIntegerTest,
    ::testing::Values(
        ReadRow{"plain", "28", 28}, ReadRow{"space_then_unit", " 35mm", 35},
        ReadRow{"tab_then_plus", "\t+28", 28}, ReadRow{"leading_zeros", "0028", 28},
        ReadRow{"decimals_ignored", "3.5", 3}, ReadRow{"second_number_ignored", "12 34", 12},
        ReadRow{"no_exponent", "1e3", 1}, ReadRow{"no_hex", "0x1A", 0},
        ReadRow{"negative", "-17", -17}, ReadRow{"space_after_sign", "- 17", 0},
        ReadRow{"two_signs", "+-17", 0}, ReadRow{"minus_zero", "-0", 0}, ReadRow{"empty", "", 0},
        ReadRow{"two_spaces", "  ", 0}, ReadRow{"letters", "abc", 0}, ReadRow{"sign_alone", "-", 0},
        // Every space byte counts, and nothing else: not 0xA0, not the full-width space.
        ReadRow{"all_space_bytes", "\t\n\v\f\r 7", 7},
        ReadRow{"nbsp_is_no_space",
                "\xA0"
                "7",
                0},
        ReadRow{"full_width_digits", "\x82\x51\x82\x57", 0},
        ReadRow{"full_width_digit_after", "28\x82\x51", 28},
        ReadRow{"full_width_space_first",
                "\x81\x40"
                "28",
                0},
        ReadRow{"utf8_full_width_digits", "\xEF\xBC\x92\xEF\xBC\x98", 0},
        ReadRow{"int32_max", "2147483647", 2147483647},
        ReadRow{"wraps_past_max", "2147483648", -2147483647 - 1},
        ReadRow{"int32_min", "-2147483648", -2147483647 - 1},
        ReadRow{"wraps_to_zero", "4294967296", 0}, ReadRow{"wraps_to_one", "4294967297", 1},
        ReadRow{"eleven_digits", "99999999999", 1215752191},
        // A zero byte ends the text, even inside the view.
        ReadRow{"zero_byte_ends_text",
                "12\0"
                "34"s,
                12},
        ReadRow{"zero_byte_first",
                "\0"
                "34"s,
                0}),
    testing::RowName{});

// The fields set no length limit: a long text is read whole, its digits still wrap.
TEST(ReadTypedIntegerLongText, ReadsPastTwoHundredFiftyFiveBytes) {
  // 300 leading blanks are skipped whole before the digits are read.
  EXPECT_EQ(ReadTypedInteger(std::string(300, ' ') + "42"), 42);
  // The number sits at bytes 254 and 255, and the reading stops at the "m" that follows.
  EXPECT_EQ(ReadTypedInteger(std::string(254, ' ') + "7mm"), 7);
  // 10^400 is 0 modulo 2^32.
  EXPECT_EQ(ReadTypedInteger("1" + std::string(400, '0')), 0);
  // Leading zeros add nothing to the value, so 400 of them before INT32_MAX still give exactly
  // INT32_MAX.
  EXPECT_EQ(ReadTypedInteger(std::string(400, '0') + "2147483647"), 2147483647);
}

}  // namespace
}  // namespace fokuro
