#include "platform/linux/base/startup_trace.h"

#include <gtest/gtest.h>

namespace saver::linux_platform {
namespace {

// Text from the page reaches the terminal: nothing in it can move the cursor, clear the
// screen or pass for another line.
TEST(EscapedTraceText, ShowsControlCharactersAsCodes) {
  const struct {
    std::string_view text, shown;
  } cases[] = {
      {"fetch movie.swf", "fetch movie.swf"},
      {"fetch \x1b[2Jgone", "fetch \\x1b[2Jgone"},
      {"one\ntwo\rthree\tfour", "one\\x0atwo\\x0dthree\\x09four"},
      {std::string_view("nul\0end", 7), "nul\\x00end"},
      {"delete\x7f", "delete\\x7f"},
      {"a\\x0a", "a\\x5cx0a"},         // a backslash cannot fake an escape
      {"caf\xc3\xa9", "caf\xc3\xa9"},  // UTF-8 passes
  };
  for (const auto& c : cases) EXPECT_EQ(EscapedTraceText(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace saver::linux_platform
