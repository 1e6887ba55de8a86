#include <gtest/gtest.h>

#include "platform/linux/app/shell_open.h"
#include "platform/linux/base/text_encoding.h"

namespace saver::linux_platform {
namespace {

TEST(IsOpenableAddress, OnlyWebPagesAndMailAddresses) {
  struct Case {
    const char* target;
    bool openable;
  } cases[] = {
      {"http://dunmarrow.example/", true},
      {"HTTPS://ruffle.rs/downloads", true},
      {"mailto:someone@dunmarrow.example", true},
      {"file:///etc/passwd", false},
      {"/usr/bin/xterm", false},
      {"javascript:alert(1)", false},
      {"http:relative", false},
      {"ftp://host/file", false},
      {"http://host/\nother", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOpenableAddress(c.target), c.openable) << c.target;
}

// Two file names never give one UTF-16 name: a byte that is not UTF-8 becomes a character no
// UTF-8 gives. For the toolkit's text, such a byte is shown as Latin-1.
TEST(Utf8ToUtf16, ConvertsUtf8AndKeepsEveryOtherByteApart) {
  EXPECT_EQ(Utf8ToUtf16("/movies/a.swf"), u"/movies/a.swf");
  EXPECT_EQ(Utf8ToUtf16("caf\xC3\xA9"), u"caf\u00E9");
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x8E\xAC"), u"\U0001F3AC");
  EXPECT_EQ(Utf8ToUtf16("caf\xE9.swf"), std::u16string(u"caf") + char16_t(0xDCE9) + u".swf");
  EXPECT_EQ(Utf8ToUtf16(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
  const std::string names[] = {"caf\xE9.swf",         "caf\xC3\xA9.swf",          "caf\xC3.swf",
                               "caf\xED\xB3\xA9.swf",  // U+DCE9 written as UTF-8: not UTF-8
                               "caf\xEF\xBF\xBD.swf", std::string("caf\0.swf", 8)};
  for (const std::string& a : names) {
    for (const std::string& b : names) {
      if (a != b) {
        EXPECT_NE(Utf8ToUtf16(a), Utf8ToUtf16(b)) << a << " " << b;
      }
    }
  }
  EXPECT_EQ(ToValidUtf8("a\xFF"), "a\xC3\xBF");
}

}  // namespace
}  // namespace saver::linux_platform
