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

TEST(Utf8ToUtf16, ConvertsUtf8AndKeepsInvalidBytesAsLatin1) {
  EXPECT_EQ(Utf8ToUtf16("/movies/a.swf"), u"/movies/a.swf");
  EXPECT_EQ(Utf8ToUtf16("caf\xC3\xA9"), u"caf\u00E9");
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x8E\xAC"), u"\U0001F3AC");
  EXPECT_EQ(Utf8ToUtf16("caf\xE9.swf"), u"caf\u00E9.swf");
  EXPECT_EQ(ToValidUtf8("a\xFF"), "a\xC3\xBF");
}

}  // namespace
}  // namespace saver::linux_platform
