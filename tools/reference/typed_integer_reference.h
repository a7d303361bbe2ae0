// The number a typed text stands for, worked out independently of the conversion core.
//
// The core multiplies by ten digit by digit; this one uses that 10^k is a multiple of 2^32
// from k = 32 on, so only the last 32 digits of the digit run can change the 32-bit
// result, and sums those digits times their place value modulo 2^32.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fokuro::reference {

// 10^k modulo 2^32 for k = 0..31; from 32 on it is 0.
constexpr std::array<std::uint64_t, 32> PlaceValuesModulo2To32() {
  std::array<std::uint64_t, 32> places{};
  std::uint64_t place = 1;
  for (std::uint64_t& entry : places) {
    entry = place;
    place = (place * 10) % (std::uint64_t{1} << 32);
  }
  return places;
}

inline std::int32_t TypedInteger(std::string_view text) {
  // The text ends at its first zero byte.
  text = text.substr(0, text.find('\0'));
  constexpr std::string_view kSpaces = "\t\n\v\f\r ";
  const std::size_t start = text.find_first_not_of(kSpaces);
  if (start == std::string_view::npos) {
    return 0;
  }
  text.remove_prefix(start);
  const bool negative = text.front() == '-';
  if (text.front() == '-' || text.front() == '+') {
    text.remove_prefix(1);
  }
  const std::string_view digits = text.substr(0, text.find_first_not_of("0123456789"));

  constexpr std::array<std::uint64_t, 32> kPlaces = PlaceValuesModulo2To32();
  constexpr std::uint64_t kModulus = std::uint64_t{1} << 32;
  const std::size_t counted = digits.size() < kPlaces.size() ? digits.size() : kPlaces.size();
  std::uint64_t sum = 0;
  for (std::size_t place = 0; place < counted; ++place) {
    const auto digit = static_cast<std::uint64_t>(digits[digits.size() - 1 - place] - '0');
    sum = (sum + digit * kPlaces[place]) % kModulus;
  }
  if (negative) {
    sum = (kModulus - sum) % kModulus;
  }
  // Two's complement, spelled out rather than left to a cast.
  return sum >= (kModulus >> 1) ? static_cast<std::int32_t>(static_cast<std::int64_t>(sum) -
                                                            static_cast<std::int64_t>(kModulus))
                                : static_cast<std::int32_t>(sum);
}

}  // namespace fokuro::reference
