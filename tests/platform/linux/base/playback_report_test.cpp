#include "platform/linux/base/playback_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/linux/base/posix_file_system.h"
#include "settings/media_lists.h"
#include "support/temp_folder.h"

namespace saver::linux_platform {
namespace {

using saver::testing::TempFolder;

// Everything written to a temporary stream.
class Captured {
 public:
  Captured() : file_(std::tmpfile()) {}
  ~Captured() { std::fclose(file_); }
  std::FILE* File() { return file_; }
  std::string Text() {
    std::fflush(file_);
    std::rewind(file_);
    std::string text;
    for (int c; (c = std::fgetc(file_)) != EOF;) text.push_back(static_cast<char>(c));
    return text;
  }

 private:
  std::FILE* file_;
};

struct EntryCase {
  std::string line;      // of the [Flash] section; "$" stands for the saver's folder
  std::string expected;  // the line told; "" for none
};

std::string Expand(std::string text, const std::string& folder) {
  for (size_t at; (at = text.find('$')) != std::string::npos;) text.replace(at, 1, folder);
  return text;
}

// A saver in "savers/" with its library in "lib/": each list entry gives the line told at
// start-up, or none when it plays.
TEST(PlaybackReport, TellsEachListEntryLeftOutWithThePlacesLookedAt) {
  TempFolder temp;
  temp.Write("savers/beside.swf", "");
  temp.Write("lib/sample/sample.swf", "");
  temp.Write("movies/here.swf", "");
  const EntryCase cases[] = {
      {"$movies/here.swf=1", ""},
      {"C:\\Movies\\beside.swf=1", ""},
      {"C:\\Movies\\sample.swf=yes", ""},
      {"https://example.com/a.swf=1", ""},
      {"C:\\Movies\\gone.swf=1",
       "flashsaver: Flash entry \"C:\\Movies\\gone.swf\" left out: no file at "
       "\"C:\\Movies\\gone.swf\", \"$savers/gone.swf\" or \"$lib/sample/gone.swf\""},
      {"$movies/a**b.swf=",
       "flashsaver: Flash entry \"$movies/a**b.swf\" left out: no file at \"$movies/a=b.swf\", "
       "\"$savers/a=b.swf\" or \"$lib/sample/a=b.swf\""},
      {"$movies/here.swf=0",
       "flashsaver: Flash entry \"$movies/here.swf\" left out: it is "
       "switched off (=0)"},
      {"=1", "flashsaver: Flash entry \"\" left out: it names nothing"},
  };
  PosixFileSystem files;
  for (const EntryCase& c : cases) {
    TLocation location;
    TSaverSetting setting;
    location.ProgramFolder = temp.Folder() + "savers/";
    location.LibraryFolder = temp.Folder() + "lib/";
    location.SettingsIni = std::make_unique<TProfileFile>(
        files, temp.Write("savers/Ocean.002", "[Flash]\n" + Expand(c.line, temp.Folder()) + "\n"));
    TDroppedEntries dropped;
    LoadMediaLists(location, setting, files, &dropped);

    Captured out;
    PlaybackReport report(out.File());
    for (const TDroppedEntry& entry : dropped) report.EntryDropped(entry);
    const std::string expected = c.expected.empty() ? "" : c.expected + "\n";
    EXPECT_EQ(out.Text(), Expand(expected, temp.Folder())) << c.line;
  }
}

TEST(PlaybackReport, TellsEachReasonOnceAndNotTheLoadLimitAfterARefusal) {
  Captured out;
  PlaybackReport report(out.File());
  const TMovieLeft notStarted{"/m/a.swf", TMovieLeft::Limit::Load, 20, 0, 0};
  const TMovieLeft stalled{"/m/b.swf", TMovieLeft::Limit::Stall, 10, 2, 48};
  for (int round = 0; round < 2; ++round) {  // the list comes round again
    report.MovieRefused("/m/a.swf", "not a SWF movie");
    report.MovieLeft(notStarted);  // follows from the refusal
    report.MovieLeft(stalled);
    report.MovieCutShort("/m/c.swf", "its data ends in frame 39 of 48; the 38 before it play");
  }
  report.MovieLeft(notStarted);  // this time it was slow, not refused
  report.MovieRefused("/m/a.swf", "it cannot be read: No such file or directory");
  EXPECT_EQ(out.Text(),
            "flashsaver: movie \"/m/a.swf\" cannot be played: not a SWF movie\n"
            "flashsaver: movie \"/m/b.swf\" left: it stopped at frame 3 of 48 and made no "
            "progress for 10 s\n"
            "flashsaver: movie \"/m/c.swf\" is cut short: its data ends in frame 39 of 48; the "
            "38 before it play\n"
            "flashsaver: movie \"/m/a.swf\" left: it did not start playing within 20 s\n"
            "flashsaver: movie \"/m/a.swf\" cannot be played: it cannot be read: No such file "
            "or directory\n");
}

}  // namespace
}  // namespace saver::linux_platform
