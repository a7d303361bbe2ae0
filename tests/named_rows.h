// Table-driven tests name each row so that a failure says which case broke.
#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

namespace fokuro::testing {

// A row of a case table begins with its name:
//   struct FactorRow : fokuro::testing::NamedRow { int classNumber; double factor; };
//   FactorRow{"class_1_6", 1007, 1.6}
// Deriving puts this namespace in the row's lookup, so gtest prints the row by its name.
struct NamedRow {
  const char* name;
};

template <std::derived_from<NamedRow> Row>
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

// gtest allows only [A-Za-z0-9_] in parameter names.
inline std::string TestNameOf(std::string_view name) {
  std::string result;
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    result += plain ? c : '_';
  }
  return result;
}

struct RowName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return TestNameOf(info.param.name);
  }
};

}  // namespace fokuro::testing
