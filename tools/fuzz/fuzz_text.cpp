// libFuzzer target over the whole text path: a typed text read by ReadTypedInteger, the
// number times a class's factor written by FormatResultText, and both ends of
// ConvertFocalLengths, each against the integer references.
//
// Input layout: byte 0 picks the class, 1000 + byte % 10 (1000 and 1009 have no button and
// take the factor 1.0); all the rest is the typed text, any bytes, any length.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "conversion/conversion.h"
#include "exact_reference.h"
#include "typed_integer_reference.h"

namespace {

[[noreturn]] void Fail(const char* what, int classNumber, std::string_view text,
                       std::string_view got, std::string_view expected) {
  std::fprintf(stderr,
               "fokuro-fuzz-text: %s (class %d, text of %zu bytes, got \"%.*s\", expected "
               "\"%.*s\")\n",
               what, classNumber, text.size(), static_cast<int>(got.size()), got.data(),
               static_cast<int>(expected.size()), expected.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) {
    return 0;
  }
  const int classNumber = 1000 + data[0] % 10;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::int32_t number = fokuro::ReadTypedInteger(text);
  const std::int32_t expectedNumber = fokuro::reference::TypedInteger(text);
  if (number != expectedNumber) {
    const std::string got = std::to_string(number);
    const std::string expected = std::to_string(expectedNumber);
    Fail("ReadTypedInteger differs from the reference", classNumber, text, got, expected);
  }

  const fokuro::reference::ExpectedBuffer expected =
      fokuro::reference::Expected(number, fokuro::reference::FactorTenths(classNumber));
  const std::string written = fokuro::FormatResultText(static_cast<double>(number) *
                                                       fokuro::CropFactorForClass(classNumber));
  if (written != expected.view()) {
    Fail("FormatResultText differs from the reference", classNumber, text, written,
         expected.view());
  }

  // The same text typed into both fields.
  const fokuro::FocalLengthResults results = fokuro::ConvertFocalLengths(classNumber, text, text);
  if (results.wide != expected.view()) {
    Fail("wide result differs from the reference", classNumber, text, results.wide,
         expected.view());
  }
  const bool teleEmpty = text.empty() || text.front() == '\0';
  const std::string_view expectedTele = teleEmpty ? std::string_view() : expected.view();
  if (results.tele != expectedTele) {
    Fail("tele result differs from the reference", classNumber, text, results.tele, expectedTele);
  }
  return 0;
}
