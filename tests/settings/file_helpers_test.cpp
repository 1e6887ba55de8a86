/*
 * Tests the path and text helpers: base names, program folders, case-blind search, rectangle
 * sizes, list reset, wildcard masks, and FindFiles over either an in-memory or a native file
 * system.
 */
#include "settings/file_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "settings/wildcard.h"
#include "support/memory_file_system.h"
#include "support/native_file_system.h"
#include "support/temp_folder.h"

namespace saver {
namespace {

// The cut is at the first ".scr" found, matched with its case. In "Sea.scroll.scr" that is the
// start of ".scroll", giving "Sea". In "a.SCR.scr" the ".SCR" does not match, giving "a.SCR". A
// drive colon ends the folder part just as a backslash or slash does.
TEST(ExtractBaseName, CutsFolderAndFirstOccurrenceOfTheExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Savers\\Ocean.scr", "Ocean"},
      {"C:\\a.b\\name", "name"},
      {"C:\\x\\Sea.scroll.scr", "Sea"},
      {"/usr/lib/saver/Ocean.scr", "Ocean"},
      {"D:Ocean.scr", "Ocean"},
      {"Ocean", "Ocean"},
      {"a.SCR.scr", "a.SCR"},
      {"C:\\x\\.scr", ""},
      {"", ""},
      {"C:\\x\\", ""},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(ExtractBaseName(path), name) << path;
}

// The folder keeps its final separator or drive colon. A name with neither gives the empty folder.
TEST(GetProgramFolder, KeepsTheLastSeparator) {
  EXPECT_EQ(GetProgramFolder("C:\\Savers\\Ocean.scr"), "C:\\Savers\\");
  EXPECT_EQ(GetProgramFolder("/usr/bin/flashsaver"), "/usr/bin/");
  EXPECT_EQ(GetProgramFolder("D:Ocean.scr"), "D:");
  EXPECT_EQ(GetProgramFolder("Ocean.scr"), "");
}

// The position is 1-based and 0 means not found. "FLASH" starts at character 13 of
// "C:\SAVERS\MYFLASH.SCR". An empty needle and a needle longer than the text both give 0.
TEST(PosText, FindsWithoutAsciiCase) {
  EXPECT_EQ(PosText("flash", "C:\\SAVERS\\MYFLASH.SCR"), 13);
  EXPECT_EQ(PosText("http://", "HTTP://x"), 1);
  EXPECT_EQ(PosText("", "abc"), 0);
  EXPECT_EQ(PosText("abcd", "abc"), 0);
  // 0xC4 and 0xE4 differ only in the bit that separates cases in ASCII, yet they stay distinct.
  EXPECT_EQ(PosText("\xc4", "\xe4"), 0);  // only A to Z fold
}

// The rectangle is given as left, top, right and bottom. Width is right minus left in 32-bit
// wrapping arithmetic: INT32_MAX minus INT32_MIN is 2^32 - 1, which wraps to -1.
TEST(RectSize, SubtractsWithWrap) {
  EXPECT_EQ(RectWidth({10, 20, 110, 70}), 100);
  EXPECT_EQ(RectHeight({10, 20, 110, 70}), 50);
  EXPECT_EQ(RectWidth({5, 0, 0, 0}), -5);
  EXPECT_EQ(RectWidth({INT32_MIN, 0, INT32_MAX, 0}), -1);
}

TEST(ResetList, EmptiesTheList) {
  TStringList list{"a", "b"};
  // ResetList returns the list it was given, so calls can be chained on it.
  EXPECT_EQ(&ResetList(list), &list);
  EXPECT_TRUE(list.empty());
}

// Matching ignores case and must cover the whole name. "*" may match nothing, while "?" needs
// exactly one character. The last case needs backtracking over several stars and must still fail,
// because no "b" follows.
TEST(MatchesWildcard, StarsQuestionMarksAndCase) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"*.jpg", "a.JPG", true},
      {"*.jpg", "a.jpgx", false},
      {"*.jpg", ".jpg", true},
      {"*.jpg", "a.jpg.bak", false},
      {"FLASHS*.002", "FlashSaver.002", true},
      {"*.002", "x.002", true},
      {"a?c", "abc", true},
      {"a?c", "ac", false},
      {"*a*b*c", "xaybzc", true},
      {"*a*b*c", "xaybz", false},
      {"*", "", true},
      {"", "", true},
      {"**.url", "x.url", true},
      {"a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaa", false},
  };
  for (const auto& [mask, name, expected] : cases) {
    EXPECT_EQ(MatchesWildcard(mask, name), expected) << mask << " " << name;
  }
}

// FindFiles first clears the list, shown by "stale" disappearing. It keeps the enumeration order
// and skips the subfolder named "old.jpg". It accepts the folder with or without its separator.
// With the last argument false, the extension is cut: ".jpg" becomes the empty name, and "noext"
// stays whole. A missing folder leaves the list empty.
TEST(FindFiles, ListsMatchingFilesInEnumerationOrder) {
  testing::MemoryFileSystem files;
  files.AddFolder("D:\\pics");
  for (const char* name : {"b.jpg", "A.JPG", "c.gif", ".jpg", "noext"}) {
    files.AddFile(std::string("D:\\pics\\") + name);
  }
  files.AddFolder("D:\\pics\\old.jpg");
  TStringList found{"stale"};
  FindFiles(files, "D:\\pics", "*.jpg", found, true);
  EXPECT_EQ(found, (TStringList{"b.jpg", "A.JPG", ".jpg"}));
  FindFiles(files, "D:\\pics\\", "*.jpg", found, false);
  EXPECT_EQ(found, (TStringList{"b", "A", ""}));
  FindFiles(files, "D:\\pics\\", "noext", found, false);
  EXPECT_EQ(found, (TStringList{"noext"}));
  FindFiles(files, "D:\\missing\\", "*", found, true);
  EXPECT_TRUE(found.empty());
}

TEST(FindFiles, SkipsFoldersOnDisk) {
  testing::TempFolder temp;
  temp.Write("a.jpg", "");
  temp.Write("b.Jpg", "");
  temp.MakeFolder("old.jpg");
  testing::NativeFileSystem files;
  TStringList found;
  // Folder() ends in a separator, which is cut here so the bare folder form is also tried on disk.
  // The native order is not fixed, so the result is sorted before comparing.
  FindFiles(files, temp.Folder().substr(0, temp.Folder().size() - 1), "*.jpg", found, true);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (TStringList{"a.jpg", "b.Jpg"}));
}

}  // namespace
}  // namespace saver
