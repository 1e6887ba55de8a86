/*
 * Tests ParseInteger, which accepts a whole 32-bit decimal or hexadecimal text and returns nullopt
 * for anything else.
 */
#include "settings/integer_text.h"

#include <gtest/gtest.h>

namespace saver {
namespace {

struct Case {
  const char* text;
  std::optional<int32_t> expected;
};

// Leading blanks and a sign are allowed before decimals. "$", "0x" and "x", in either case, mark
// hexadecimal. Hex keeps the 32-bit pattern, so "$FFFFFFFF" is -1 and "$80000000" is INT32_MIN.
TEST(ParseInteger, AcceptsTheWrittenForms) {
  const Case cases[] = {
      {"15", 15},
      {" 15", 15},
      {"+7", 7},
      {"-1", -1},
      {"00", 0},
      {"$3", 3},
      {"0x3", 3},
      {"0X4D2", 1234},
      {"x10", 16},
      {"X1f", 31},
      {"$FF", 255},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInteger(c.text), c.expected) << c.text;
}

// Rejected texts include trailing blanks, a leading tab, a sign before a hex prefix, a prefix with
// no digits, hex wider than eight digits, and decimals outside the int32 range.
TEST(ParseInteger, RejectsEverythingElse) {
  const char* rejected[] = {"",      " ",     "abc",  "12ab",         "15 ",         "\t15",
                            "+",     "-",     "$",    "0x",           "-$10",        "+0x1",
                            "yes",   "1.5",   "$G",   "$100000000",   "2147483648",  "-2147483649",
                            "0x 1",  "99999999999999999999"};
  for (const char* text : rejected) EXPECT_EQ(ParseInteger(text), std::nullopt) << text;
}

}  // namespace
}  // namespace saver
