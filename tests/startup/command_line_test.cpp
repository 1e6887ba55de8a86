#include "startup/command_line.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/fake_process.h"

namespace saver {
namespace {

using Words = std::vector<std::string>;
using namespace std::string_literals;

struct SplitCase {
  std::string line;
  Words expected;
};

TEST(SplitParameters, FollowsTheWordRules) {
  const SplitCase cases[] = {
      {"", {}},
      {"saver.scr", {}},
      {"saver.scr /s", {"/s"}},
      {"\"C:\\Program Files\\my /s saver.scr\" /p 1234", {"/p", "1234"}},
      {"saver.scr \t\x01\x1f /s \x05\x20 1234 \r\n", {"/s", "1234"}},
      {"saver.scr \"a b\" c", {"a b", "c"}},
      {"saver.scr a\"b c\"d e", {"ab cd", "e"}},
      {"saver.scr \"a\tb\"", {"a\tb"}},
      {"saver.scr \"unterminated run", {"unterminated run"}},
      {"saver.scr \" \"x", {" x"}},
      {"saver.scr a \" b", {"a", " b"}},
      // A pair of quotes at the start of a word is skipped, again after blanks.
      {"saver.scr \"\" /s", {"/s"}},
      {"saver.scr \"\"\"\"/s", {"/s"}},
      {"saver.scr \"\" \"\" x", {"x"}},
      {"saver.scr a\"\"b", {"ab"}},
      {"saver.scr \"\"", {}},
      {"saver.scr \"", {}},
      // The first word is the program's name whatever it is.
      {"   /s", {}},
      {"\x01saver.scr /c", {"/c"}},
      // Bytes 128 to 255 are word characters.
      {"saver.scr \xe9t\xe9 \xff\x80", {"\xe9t\xe9", "\xff\x80"}},
      // A NUL ends the line, also inside a quoted run; the count stops at the empty one.
      {"saver.scr /s\0/c"s, {"/s"}},
      {"saver.scr /s \"\0\" x"s, {"/s"}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(SplitParameters(c.line), c.expected) << "line: " << c.line;
  }
}

struct ParseCase {
  const char* parameters;  // after the program name
  TSaverMode mode;
  int32_t parentWindow;
  bool foregroundTaken;
};

TEST(ParseCommandLine, ChoosesTheModeAndReadsTheWindow) {
  const ParseCase cases[] = {
      {"", smConfigure, 0, false},
      {"/s", smFullScreen, 0, true},
      {"/S", smFullScreen, 0, true},
      {"-s", smFullScreen, 0, true},
      {"xs", smFullScreen, 0, true},
      {"/x", smFullScreen, 0, true},
      {"/sp 1234", smFullScreen, 0, true},
      {"/\xe9", smFullScreen, 0, true},
      {"/s 1234", smFullScreen, 0, true},
      {"/c", smConfigure, 0, false},
      {"/C", smConfigure, 0, false},
      {"/c:1234", smConfigure, 0, false},
      {"/c 1234", smConfigure, 0, false},
      {"/p 1234", smPreview, 1234, false},
      {"-P 1234", smPreview, 1234, false},
      {"\"/p\" \"1234\"", smPreview, 1234, false},
      {"/p", smConfigure, 0, false},
      {"/p \"\"", smConfigure, 0, false},
      {"/p $4D2", smPreview, 1234, false},
      {"/p 0x4D2", smPreview, 1234, false},
      {"/p X4d2", smPreview, 1234, false},
      {"/p $FFFFFFFF", smPreview, -1, false},
      {"/p -5", smPreview, -5, false},
      {"/p \" 1234\"", smPreview, 1234, false},
      {"/p \"1234 \"", smPreview, 0, false},
      {"/p 12ab", smPreview, 0, false},
      {"/p 4294967295", smPreview, 0, false},
      {"/p 1234 /s", smPreview, 1234, false},
      {"/a 1234", smChangePassword, 1234, false},
      {"/a", smConfigure, 0, false},
      {"/a 0", smChangePassword, 0, false},
      {"/a abc", smChangePassword, 0, false},
      // A lone character leaves no switch letter: as if there were no switch.
      {"s", smConfigure, 0, false},
      {"/", smConfigure, 0, false},
      {"p 1234", smConfigure, 0, false},
  };
  for (const ParseCase& c : cases) {
    testing::FakeProcess process;
    process.commandLine = std::string("\"C:\\Savers\\Ocean.scr\" ") + c.parameters;
    process.foreground = 77;
    TStartupState startup;
    ParseCommandLine(startup, process);
    EXPECT_EQ(startup.SaverMode, c.mode) << c.parameters;
    EXPECT_EQ(startup.ParentWindow, c.parentWindow) << c.parameters;
    EXPECT_EQ(startup.PreviousForeground, c.foregroundTaken ? 77 : 0) << c.parameters;
  }
}

TEST(ParseCommandLine, SurvivesHugeAndBinaryCommandLines) {
  testing::FakeProcess process;
  TStartupState startup;

  process.commandLine = "saver.scr /p " + std::string(1 << 20, '7');
  ParseCommandLine(startup, process);
  EXPECT_EQ(startup.SaverMode, smPreview);
  EXPECT_EQ(startup.ParentWindow, 0);

  process.commandLine =
      "saver.scr " + std::string(1 << 20, ' ') + "/p " + std::string(1 << 20, '"') + " 42";
  startup = {};
  ParseCommandLine(startup, process);
  EXPECT_EQ(startup.SaverMode, smPreview);  // every quote pair skipped, then the word 42
  EXPECT_EQ(startup.ParentWindow, 42);

  std::mt19937 random(2024);
  for (int run = 0; run < 200; ++run) {
    std::string line(static_cast<size_t>(random() % 4096), '\0');
    for (char& c : line) c = static_cast<char>(random() % 256);
    process.commandLine = line;
    startup = {};
    ParseCommandLine(startup, process);
    EXPECT_GE(startup.SaverMode, smConfigure);
    EXPECT_LE(startup.SaverMode, smChangePassword);
    for (const std::string& word : SplitParameters(line)) EXPECT_FALSE(word.empty());
  }
}

}  // namespace
}  // namespace saver
