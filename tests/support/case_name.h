#pragma once
// Names each case of a table after its `name` field (letters, digits and '_'), so a failure
// says which row broke and `ctest -R` finds the same case on every run.
#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>

namespace quizzle::testing {

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& row) const {
    return row.param.name;
  }
};

// A row prints as its name rather than as its bytes.
template <class Case>
requires requires(const Case& row) {
  { row.name } -> std::convertible_to<const char*>;
}
void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }

}  // namespace quizzle::testing
