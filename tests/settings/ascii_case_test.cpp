#include "settings/ascii_case.h"

#include <gtest/gtest.h>

namespace saver {
namespace {

// Only A to Z fold; bytes of other alphabets, digits and signs stand for themselves.
TEST(AsciiCase, FoldsTheLettersAToZOnly) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"Flash", "fLASH", true},
      {"A.SWF", "a.swf", true},
      {"@[`{", "@[`{", true},
      {"@", "`", false},  // 0x40 and 0x60 sit beside the letters
      {"[", "{", false},
      {"\xC9t\xE9", "\xE9T\xE9", false},  // Latin-1 letters keep their case
      {"\xC3\x89", "\xC3\xA9", false},    // and so do UTF-8 ones
      {"abc", "abcd", false},
      {"", "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameTextAscii(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(LowerAscii(std::string_view(c.a)) == LowerAscii(std::string_view(c.b)), c.same)
        << c.a;
    EXPECT_EQ(UpperAscii(std::string_view(c.a)) == UpperAscii(std::string_view(c.b)), c.same)
        << c.a;
  }
  EXPECT_EQ(LowerAscii(std::string_view("MiXeD \xC9 09")), "mixed \xC9 09");
  EXPECT_EQ(UpperAscii(std::string_view("MiXeD \xE9 09")), "MIXED \xE9 09");
  EXPECT_TRUE(StartsWithTextAscii("HTTP://host", "http://"));
  EXPECT_FALSE(StartsWithTextAscii("http:", "http://"));
}

}  // namespace
}  // namespace saver
