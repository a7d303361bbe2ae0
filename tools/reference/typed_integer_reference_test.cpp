/*
 * Table test of TypedInteger: each row gives a typed text and the 32-bit number it must read as,
 * covering leading spaces and signs, text after the digits, bytes that are not ASCII digits or
 * spaces, and wrap-around past 32 bits.
 */
#include "typed_integer_reference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

// text is a std::string rather than a C string so that a row can carry a zero byte inside it.
struct Row {
  const char* name;
  std::string text;
  std::int32_t number;
};

// gtest prints a failing parameter through this, showing the row's name instead of its raw bytes.
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.name;
}

// Wrapped rows work modulo 2^32: eleven nines less 23 times 4294967296 leaves 1215752191, and a
// run of 32 or more nines counts as 10^32 - 1, which is -1, so its negation is 1.
const Row kRows[] = {
    {"Plain", "28", 28},
    {"SpaceThenUnit", " 35mm", 35},
    {"TabThenPlus", "\t+28", 28},
    {"EverySpaceByte", "\t\n\v\f\r 7", 7},
    {"LeadingZeros", "0028", 28},
    {"DecimalsIgnored", "3.5", 3},
    {"SecondNumberIgnored", "12 34", 12},
    {"ExponentIgnored", "1e3", 1},
    {"HexIsZero", "0x1A", 0},
    {"Negative", "-17", -17},
    {"SpaceAfterSign", "- 17", 0},
    {"TwoSigns", "+-17", 0},
    {"MinusZero", "-0", 0},
    {"Empty", "", 0},
    {"SpacesOnly", "  ", 0},
    {"Letters", "abc", 0},
    {"FullWidthDigits", "\x82\x51\x82\x57", 0},
    {"FullWidthAfterDigits", "28\x82\x51", 28},
    {"FullWidthSpaceFirst",
     "\x81\x40"
     "28",
     0},
    {"NoBreakSpaceIsNoSpace",
     "\xA0"
     "28",
     0},
    {"Largest", "2147483647", 2147483647},
    {"OnePastLargestWraps", "2147483648", -2147483647 - 1},
    {"Smallest", "-2147483648", -2147483647 - 1},
    {"TwoToThe32", "4294967296", 0},
    {"TwoToThe32PlusOne", "4294967297", 1},
    {"ElevenNines", "99999999999", 1215752191},
    {"ZeroByteEndsTheText",
     std::string("12\0"
                 "34",
                 5),
     12},
    // 10^32 is a multiple of 2^32: digits before the last 32 change nothing.
    {"OneThenThirtyTwoZeros", "1" + std::string(32, '0'), 0},
    {"OneThenThirtyOneZeros", "1" + std::string(31, '0'), -2147483647 - 1},
    {"ThirtyThreeNines", std::string(33, '9'), -1},
    {"MinusLongRunOfNines", "-" + std::string(300, '9'), 1},
};

class TypedIntegerTest : public testing::TestWithParam<Row> {};

TEST_P(TypedIntegerTest, ReadsTheNumber) {
  EXPECT_EQ(fokuro::reference::TypedInteger(GetParam().text), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Rows, TypedIntegerTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& row) { return row.param.name; });

}  // namespace
