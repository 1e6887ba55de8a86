#include "platform/linux/register/xscreensaver_programs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/xscreensaver_register_check.h"

namespace saver::linux_platform {
namespace {

using testing::CheckRegisterCycle;

// ~/.xscreensaver as xscreensaver 6 writes it: comments, other settings, the programs with a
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
const size_t kListEnd = kWritten.find("\n\npointerHysteresis");  // its closing empty line

const std::string kPath = "/home/user/savers/Ocean";
const std::string kCommand = "/home/user/savers/Ocean --root";
const std::string kOurLine = "  \"Ocean\"  /home/user/savers/Ocean --root \\n\\\n";
const std::string kOurLastLine = "  \"Ocean\"  /home/user/savers/Ocean --root";

struct FileCase {
  const char* shape;
  std::string file;
  std::string path = kPath;
  std::optional<std::string> registered = std::nullopt;  // when one form is wanted
};

// Each file goes through registering, registering again and taking back: the saver is read
// exactly once from the list, every other program and setting reads as before, the second
// registering changes nothing and taking back gives the file back byte for byte.
TEST(XscreensaverPrograms, KeepsItsPromisesOnFilesOfEveryShape) {
  const FileCase cases[] = {
      {"as xscreensaver writes it", kWritten, kPath,
       kWritten.substr(0, kListEnd) + kOurLine + kWritten.substr(kListEnd)},
      {"a list ending in a wrapped program as xscreensaver wraps it",
       "programs:\t\t\t\t\t\t\t\t      \\\n"
       "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
       "  GL: \t\t\t\tflurry --root --preset random  \\\n"
       "\t\t\t\t  --delay 20\t\t\t\t    \\n\\\n"
       "\n\nlock:\t\tFalse\n"},
      {"a folder with a colon before any blank", kWritten, "/home/user/my:savers/Ocean"},
      {"a folder with a colon, spaces and quotes", kWritten,
       "/home/user/it's: my \"savers\"/Ocean"},
      {"a folder with backslashes", kWritten, "/home/user/a\\b\\n/Ocean"},
      {"no file", "", kPath, "programs:\t\\\n" + kOurLine + "\n"},
      {"no list", "mode: one\n# note\n", kPath,
       "mode: one\n# note\nprograms:\t\\\n" + kOurLine + "\n"},
      {"no list and a last line that goes on", "mode: one \\\n", kPath,
       "programs:\t\\\n" + kOurLine + "\nmode: one \\\n"},
      {"no list and no final line feed", "mode: one", kPath,
       "programs:\t\\\n" + kOurLine + "\nmode: one"},
      {"no list and a last line ending in a backslash", "mode: one\\", kPath,
       "programs:\t\\\n" + kOurLine + "\nmode: one\\"},
      {"a list ended by its last program",
       "programs: \\\n  maze -root \\n\\\n  qix -root \\n\nlock: False\n", kPath,
       "programs: \\\n  maze -root \\n\\\n" + kOurLine + "  qix -root \\n\nlock: False\n"},
      {"the last program wrapped over lines", "programs: \\\n  a \\\n  b \\n c\nlock: False\n",
       kPath, "programs: \\\n" + kOurLine + "  a \\\n  b \\n c\nlock: False\n"},
      {"a program wrapped from the key's line", "programs: qix \\\n  -root \\n\nlock: False\n",
       kPath, "programs: qix \\\n  -root \\n\\\n" + kOurLastLine + " \\n\nlock: False\n"},
      {"an empty list", "programs: \\\n\nlock: False\n", kPath,
       "programs: \\\n" + kOurLine + "\nlock: False\n"},
      {"an empty list written as this program starts one", "programs:\t\\\n\nlock: False\n", kPath,
       "programs: \\n\\\n" + kOurLastLine + "\t\\\n\nlock: False\n"},
      {"an empty list on one line", "programs:\nlock: False\n", kPath,
       "programs: \\n\\\n" + kOurLastLine + "\nlock: False\n"},
      {"a list on one line", "! mine\nprograms: qix -root\nlock: False\n", kPath,
       "! mine\nprograms: qix -root \\n\\\n" + kOurLastLine + "\nlock: False\n"},
      {"a list on the last line, without a line feed", "programs: qix -root", kPath,
       "programs: qix -root \\n\\\n" + kOurLastLine},
      {"a list on one line ending in a lone backslash", "programs: qix -root \\", kPath,
       "programs: qix -root \\n\\\n" + kOurLastLine + " \\"},
      {"a list on one line ending in an escaped backslash and n", "programs: qix \\\\n\n"},
      {"a list on one line ending in a program's end", "programs: qix -root \\n\n"},
      {"a list after a line holding only a backslash",
       "mode: one\n\\\nprograms: \\\n  maze --root \\n\\\n\nlock: False\n", kPath,
       "mode: one\n\\\nprograms: \\\n  maze --root \\n\\\n" + kOurLine + "\nlock: False\n"},
      {"a key in capitals", "PROGRAMS: \\\n  maze --root \\n\\\n\n"},
      {"a key xscreensaver does not take", "*programs: \\\n  maze --root \\n\\\n\n", kPath,
       "*programs: \\\n  maze --root \\n\\\n\nprograms:\t\\\n" + kOurLine + "\n"},
      {"the last of two lists counts", "programs: a \\n\\\n\nprograms: b \\n\\\n\n", kPath,
       "programs: a \\n\\\n\nprograms: b \\n\\\n" + kOurLine + "\n"},
      {"line feeds of two bytes", "mode: one\r\nprograms: \\\r\n  maze --root \\n\\\r\n\r\n"},
      {"the saver listed already, disabled", kWritten.substr(0, kListEnd) +
                                                 "-\t\t\t\t/home/user/savers/Ocean -root \\n\\\n" +
                                                 kWritten.substr(kListEnd)},
  };
  for (const FileCase& c : cases) {
    const testing::RegisterCycle cycle =
        CheckRegisterCycle(c.file, "Ocean", XscreensaverCommand(c.path));
    EXPECT_EQ(cycle.refusal, std::nullopt) << c.shape;
    EXPECT_EQ(cycle.broken, std::nullopt) << c.shape;
    if (c.registered) {
      EXPECT_EQ(cycle.registered, *c.registered) << c.shape;
    }
  }
}

// A file in which no edit of whole lines keeps everything else as xscreensaver reads it is
// left as it is, with the reason.
TEST(XscreensaverPrograms, LeavesAFileItCannotEditSafelyAsItIs) {
  // After the list, a line too long for the 3072 bytes xscreensaver's buffer has grown to by
  // then, cut just after a backslash, which goes with the byte after it; a line more in the
  // list would grow the buffer and keep them.
  const std::string list = "programs: \\\n  maze --root \\n\\\n\n";
  const std::string longLine = "textLiteral: " + std::string(3068 - 13, 'x') + "\\yz\n";
  const std::string text = list + longLine;
  const ProgramsEdit added = AddXscreensaverProgram(text, "Ocean", kCommand);
  EXPECT_EQ(added.refusal, ProgramsRefusal::kLongLine);
  EXPECT_EQ(added.text, text);
  // The list's last program has a name without its closing quote, on the key's line: the name
  // runs on into whatever comes after it, and no line can go before it.
  const std::string openName = "programs: \"Qix  qix -root\nlock: False\n";
  EXPECT_EQ(AddXscreensaverProgram(openName, "Ocean", kCommand).refusal,
            ProgramsRefusal::kOpenName);
}

TEST(XscreensaverPrograms, TakesBackAProgramXscreensaverRewroteAndLeavesOneSharingALine) {
  const std::string rewritten[] = {
      "-\t\t\t\t/home/user/savers/Ocean --root\t\t    \\n\\\n",
      "\t\t\t\t/home/user/savers/Ocean   -root\t\t    \\n\\\n",
      "  default: \"Ocean\"\t/home/user/savers/Ocean\t\t\t      \\\n"
      "\t\t\t\t  --root\t\t\t\t    \\n\\\n",
  };
  for (const std::string& lines : rewritten) {
    const std::string text = kWritten.substr(0, kListEnd) + lines + kWritten.substr(kListEnd);
    EXPECT_EQ(AddXscreensaverProgram(text, "Ocean", kCommand).text, text) << lines;
    const ProgramsEdit removed = RemoveXscreensaverProgram(text, "Ocean", kCommand);
    EXPECT_EQ(removed.refusal, std::nullopt) << lines;
    EXPECT_EQ(removed.text, kWritten) << lines;
  }
  const struct {
    std::string text;
    ProgramsRefusal refusal;
  } refused[] = {
      {"programs: \\\n  maze -root \\n " + kCommand + " \\n\\\n\n", ProgramsRefusal::kSharedLine},
      {"programs: " + kCommand + " \\n\\\n  maze -root \\n\\\n\n", ProgramsRefusal::kSharedLine},
      {"pro\\\ngrams: " + kCommand + " \\n\\\n  maze -root \\n\\\n\n",
       ProgramsRefusal::kSharedLine},  // a key over two lines
  };
  for (const auto& c : refused) {
    const ProgramsEdit removed = RemoveXscreensaverProgram(c.text, "Ocean", kCommand);
    EXPECT_EQ(removed.refusal, c.refusal) << c.text;
    EXPECT_EQ(removed.text, c.text);
  }
  // A saver that ends the list leaves the line feed that ends it.
  const ProgramsEdit removed = RemoveXscreensaverProgram(
      "programs: \\\n  maze -root \\n\\\n  " + kCommand + "\nlock: False\n", "Ocean", kCommand);
  EXPECT_EQ(removed.refusal, std::nullopt);
  EXPECT_EQ(removed.text, "programs: \\\n  maze -root \\n\\\n\nlock: False\n");
}

TEST(XscreensaverPrograms, CommandQuotesAPathTheShellWouldSplitOrExpand) {
  EXPECT_EQ(XscreensaverCommand("/home/u/savers/Ocean-2.scr"), "/home/u/savers/Ocean-2.scr --root");
  EXPECT_EQ(XscreensaverCommand("/home/u/my savers/Ocean"), "'/home/u/my savers/Ocean' --root");
  EXPECT_EQ(XscreensaverCommand("/home/u/it's/$HOME"), "'/home/u/it'\\''s/$HOME' --root");
  // A backslash is doubled in the file, so xscreensaver reads the command back whole.
  EXPECT_EQ(XscreensaverProgramLine("Ocean", XscreensaverCommand("/home/u/a\\b/Ocean")),
            "  \"Ocean\"  '/home/u/a\\\\b/Ocean' --root \\n\\\n");
}

}  // namespace
}  // namespace saver::linux_platform
