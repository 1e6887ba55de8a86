#include <gtest/gtest.h>

#include "dialog/spin_field.h"

namespace saver::testing {
namespace {

TEST(SpinField, TextReadsAsAWholeNumberInRange) {
  const std::pair<const char*, int32_t> cases[] = {
      {"", 1},
      {"abc", 1},
      {"12abc", 1},
      {"3.5", 1},
      {"0", 1},
      {"-7", 1},
      {"42", 42},
      {" 42", 42},
      {"+9", 9},
      {"10000", 10000},
      {"10001", 10000},
      {"99999999999", 10000},
      {"-99999999999", 1},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(SpinValueFromText(text, 1, 10000), value) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace saver::testing
