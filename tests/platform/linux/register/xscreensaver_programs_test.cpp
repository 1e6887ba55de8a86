#include "platform/linux/register/xscreensaver_programs.h"

#include <gtest/gtest.h>

#include <string>

namespace saver::linux_platform {
namespace {

// ~/.xscreensaver as xscreensaver writes it: comments, other settings, the programs with a
// disabled one, a visual, a name, one wrapped over two lines, and the empty line that ends
// the list; then more settings.
const std::string kWritten =
    "# XScreenSaver Preferences File\n"
    "# Written by xscreensaver-settings 6.06 for user on Sat Dec 13 2025.\n"
    "\n"
    "timeout:\t0:10:00\n"
    "mode:\t\tone\n"
    "selected:\t2\n"
    "\n"
    "programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
    "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
    "  \"Qix (solid)\" \tqix --root -solid -segments 100\t\t    \\n\\\n"
    "-\t\t\t\tattraction --root -mode balls -points 3  \\\n"
    "\t\t\t\t  -segments 200\t\t\t\t    \\n\\\n"
    "\n"
    "\n"
    "pointerHysteresis:\t10\n"
    "dialogTheme:\tdefault\n";

const std::string kCommand = "/home/user/savers/Ocean --root";
const std::string kOurLine = "  \"Ocean\"  /home/user/savers/Ocean --root \\n\\\n";

TEST(XscreensaverPrograms, AddsOneLineAtTheEndOfTheListAndTakesExactlyItBack) {
  const std::optional<std::string> added = AddXscreensaverProgram(kWritten, "Ocean", kCommand);
  ASSERT_TRUE(added);
  // Every other byte is where it was: the new line sits before the list's closing empty line.
  const size_t at = kWritten.find("\t\t\t\t  -segments 200\t\t\t\t    \\n\\\n") +
                    std::string("\t\t\t\t  -segments 200\t\t\t\t    \\n\\\n").size();
  EXPECT_EQ(*added, kWritten.substr(0, at) + kOurLine + kWritten.substr(at));
  EXPECT_EQ(AddXscreensaverProgram(*added, "Ocean", kCommand), *added);  // not twice
  EXPECT_EQ(RemoveXscreensaverProgram(*added, kCommand), kWritten);
  EXPECT_EQ(RemoveXscreensaverProgram(kWritten, kCommand), kWritten);  // nothing to take
}

// After xscreensaver rewrote the file in its own layout (name dropped, disabled, "-root"),
// the program is still found and taken out whole.
TEST(XscreensaverPrograms, FindsTheProgramHoweverXscreensaverReformattedIt) {
  const std::string rewritten[] = {
      "-\t\t\t\t/home/user/savers/Ocean --root\t\t    \\n\\\n",
      "\t\t\t\t/home/user/savers/Ocean   -root\t\t    \\n\\\n",
      "  default: \"Ocean\"\t/home/user/savers/Ocean\t\t\t      \\\n"
      "\t\t\t\t  --root\t\t\t\t    \\n\\\n",
  };
  const size_t at = kWritten.find("\n\npointerHysteresis");  // the list's closing empty line
  for (const std::string& lines : rewritten) {
    const std::string text = kWritten.substr(0, at) + lines + kWritten.substr(at);
    EXPECT_EQ(AddXscreensaverProgram(text, "Ocean", kCommand), text) << lines;
    EXPECT_EQ(RemoveXscreensaverProgram(text, kCommand), kWritten) << lines;
  }
}

struct ListCase {
  const char* name;
  std::string before;
  std::string after;  // with the saver added
};

TEST(XscreensaverPrograms, PlacesTheProgramInListsOfEveryShape) {
  const std::string line = kOurLine;
  const ListCase cases[] = {
      {"no file", "", "programs:\t\\\n" + line + "\n"},
      {"no list", "mode: one\n# note", "mode: one\n# note\nprograms:\t\\\n" + line + "\n"},
      {"list ended by its last program",
       "programs: \\\n  maze -root \\n\\\n  qix -root \\n\nlock: False\n",
       "programs: \\\n  maze -root \\n\\\n" + line + "  qix -root \\n\nlock: False\n"},
      {"empty list", "programs: \\\n\nlock: False\n", "programs: \\\n" + line + "\nlock: False\n"},
      {"list on one line", "! mine\nprograms: qix -root\nlock: False\n",
       "! mine\nprograms:\t\\\n  qix -root \\n\\\n" + line + "\nlock: False\n"},
      {"empty list on one line", "programs:\nlock: False\n",
       "programs:\t\\\n" + line + "\nlock: False\n"},
      {"the last of two lists counts", "programs: a \\n\\\n\nprograms: b \\n\\\n\n",
       "programs: a \\n\\\n\nprograms: b \\n\\\n" + line + "\n"},
  };
  for (const ListCase& c : cases) {
    EXPECT_EQ(AddXscreensaverProgram(c.before, "Ocean", kCommand), c.after) << c.name;
  }
  // Taken back, a list that only the saver's registration made goes too.
  EXPECT_EQ(RemoveXscreensaverProgram(cases[0].after, kCommand), "");
  EXPECT_EQ(RemoveXscreensaverProgram(cases[1].after, kCommand), "mode: one\n# note\n");
  EXPECT_EQ(RemoveXscreensaverProgram(cases[2].after, kCommand), cases[2].before);
  EXPECT_EQ(RemoveXscreensaverProgram(cases[3].after, kCommand), cases[3].before);
}

TEST(XscreensaverPrograms, LeavesAProgramSharingALineToTheHand) {
  const std::string shared = "programs: \\\n  maze -root \\n " + kCommand + " \\n\\\n\n";
  EXPECT_EQ(RemoveXscreensaverProgram(shared, kCommand), std::nullopt);
  const std::string wrappedFromKey = "programs: qix \\\n  -root \\n\n";
  EXPECT_EQ(AddXscreensaverProgram(wrappedFromKey, "Ocean", kCommand), std::nullopt);
}

TEST(XscreensaverPrograms, CommandQuotesAPathTheShellWouldSplitOrExpand) {
  EXPECT_EQ(XscreensaverCommand("/home/u/savers/Ocean-2.scr"), "/home/u/savers/Ocean-2.scr --root");
  EXPECT_EQ(XscreensaverCommand("/home/u/my savers/Ocean"), "'/home/u/my savers/Ocean' --root");
  EXPECT_EQ(XscreensaverCommand("/home/u/it's/$HOME"), "'/home/u/it'\\''s/$HOME' --root");
  // A backslash is doubled in the file, so xscreensaver reads the command back whole.
  const std::string command = XscreensaverCommand("/home/u/a\\b/Ocean");
  const std::optional<std::string> added = AddXscreensaverProgram("", "Ocean", command);
  ASSERT_TRUE(added);
  EXPECT_NE(added->find("'/home/u/a\\\\b/Ocean' --root \\n\\\n"), std::string::npos);
  EXPECT_EQ(RemoveXscreensaverProgram(*added, command), "");
}

}  // namespace
}  // namespace saver::linux_platform
