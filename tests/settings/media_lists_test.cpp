/*
 * Tests LoadMediaLists, which reads the Flash, Pictures, Music and Web sections of the settings
 * file into the setting's lists. Keys are decoded, and entries whose switch reads "0" are dropped.
 * Missing files are looked for in the program folder, then the library's "sample" folder. Picture
 * folders expand to their image files, and web folders expand to their shortcut addresses. Each
 * test builds real files in a temporary folder and calls Load with the settings text.
 */
#include "settings/media_lists.h"

#include <gtest/gtest.h>

#include "platform/path_style.h"
#include "support/file_access.h"
#include "support/memory_file_system.h"
#include "support/native_file_system.h"
#include "support/temp_folder.h"

namespace saver {
namespace {

using testing::MemoryFileSystem;
using testing::TempFolder;

// A saver in a temporary folder: the program folder "prog/", the library "lib/" and the
// settings file "prog/Ocean.002".
class MediaLists : public ::testing::Test {
 protected:
  // The settings file has to exist on disk before the TProfileFile is built, because the profile
  // reads the file and keeps what it read.
  void Load(const std::string& settings) {
    location.ProgramFolder = temp.MakeFolder("prog");
    location.LibraryFolder = temp.MakeFolder("lib");
    location.SettingsFileName = temp.Write("prog/Ocean.002", settings);
    location.SettingsIni = std::make_unique<TProfileFile>(files, location.SettingsFileName);
    LoadMediaLists(location, setting, files);
  }

  TempFolder temp;
  testing::NativeFileSystem files;
  TLocation location;
  TSaverSetting setting;
};

TEST_F(MediaLists, DecodesAndKeepsListedFiles) {
  std::string movie = temp.Write("m/a=b.swf", "");
  std::string twice = temp.Write("m/x.swf", "");
  temp.MakeFolder("m/folder.swf");
  // "**" in a key decodes to "=", so "a**b.swf" names "a=b.swf". Empty and "yes" switches keep an
  // entry. A folder and a missing file are dropped. The last x.swf line reads the switch of the
  // first x.swf line, which is empty, not its own "0".
  Load("[Flash]\n" + temp.Path("m/a**b.swf") + "=1\n" + twice + "=\n" + twice + "=yes\n" +
       temp.Path("m/folder.swf") + "=1\n" + temp.Path("m/gone.swf") + "=1\n" + twice + "=0\n");
  // A repeated key reads the switch of its first line, so the last x.swf is not switched off.
  EXPECT_EQ(setting.FlashList, (TStringList{movie, twice, twice, twice}));
}

TEST_F(MediaLists, FindsMovedFilesInTheProgramFolderThenTheSamples) {
  std::string own = temp.Write("prog/clip.swf", "");
  temp.Write("lib/sample/only.swf", "");
  // The library folder's "sample" folder, joined the platform's way.
  const std::string sample = temp.Path("lib/sample") + kFolderSeparator + "only.swf";
  // None of these paths exists. Each is looked up by its file name: "clip.swf" is found in the
  // program folder, and "only.swf" only in the library sample folder. The name after a drive colon
  // counts, as in "D:only.swf", and so does a slash path. "nowhere.swf" is found nowhere and
  // dropped.
  Load(
      "[Flash]\n"
      "D:\\old\\clip.swf=1\n"
      "D:\\old\\only.swf=1\n"
      "D:only.swf=1\n"
      "D:\\old\\nowhere.swf=1\n"
      "/old/clip.swf=1\n");
  EXPECT_EQ(setting.FlashList, (TStringList{own, sample, sample, own}));
}

TEST_F(MediaLists, AddressesAndFolderEntriesAreNotTested) {
  temp.MakeFolder("movies");
  // Addresses and paths ending in a separator are kept without a disk check, even the missing
  // "D:\movies\". The "0" switch still drops "a.swf". The keys "**" and "" give nothing.
  Load("[Flash]\nhttp://x/a.swf=0\nhttp://x/b.swf=yes\nhttp://x/c.swf=\nD:\\movies\\=1\n" +
       temp.Folder() + "movies/=1\n**=1\n=1\n");
  EXPECT_EQ(setting.FlashList, (TStringList{"http://x/b.swf", "http://x/c.swf", "D:\\movies\\",
                                            temp.Folder() + "movies/"}));
}

TEST_F(MediaLists, RelativePathsAreTakenAgainstTheCurrentFolder) {
  temp.Write("rel/a.swf", "");
  // InFolder makes the temporary folder current while loading, so "rel/a.swf" resolves against it.
  // "rel" names a folder without its separator, so it is tested as a file and dropped.
  testing::InFolder(temp.Folder(), [&] { Load("[Flash]\nrel/a.swf=1\nrel=1\n"); });
  EXPECT_EQ(setting.FlashList, (TStringList{"rel/a.swf"}));
}

TEST_F(MediaLists, ExpandsPictureFoldersOnlyInPictures) {
  std::string pics = temp.MakeFolder("pics");
  for (const char* name : {"b.gif", "a.jpg", "c.bmp", "d.txt"})
    temp.Write(std::string("pics/") + name, "");
  temp.MakeFolder("pics/sub.jpg");
  std::string a = pics + "a.jpg";
  // Only the Pictures section expands the folder, into its image files. "d.txt" and the subfolder
  // "sub.jpg" are left out. The explicit a.jpg line is still added, and Music keeps the folder
  // path as it stands.
  Load("[Pictures]\n" + pics + "=1\n" + a + "=1\n" + temp.Folder() + "PICS/=1\n[Music]\n" + pics +
       "=1\n");
#ifdef _WIN32
  // Windows ignores case in file names: PICS/ is the same folder, and all of it is listed.
  EXPECT_EQ(setting.PictureList, (TStringList{a, pics + "b.gif", pics + "c.bmp", a}));
#else
  // Here "PICS/" is no folder, so it stays as a plain folder entry.
  EXPECT_EQ(setting.PictureList,
            (TStringList{a, pics + "b.gif", pics + "c.bmp", a, temp.Folder() + "PICS/"}));
#endif
  EXPECT_EQ(setting.MusicList, (TStringList{pics}));
}

TEST_F(MediaLists, PictureFolderSkipsPathsAlreadyListedInAnyCase) {
  MemoryFileSystem memory;
  memory.AddFolder("D:\\pics");
  for (const char* name : {"b.gif", "a.jpg", "c.bmp"})
    memory.AddFile(std::string("D:\\pics\\") + name);
  memory.AddFile("D:\\PICS\\A.JPG");  // the same file on a system that ignores case
  TStringList list{"D:\\PICS\\A.JPG"};
  // AddPictureFolder compares without case against entries already listed. "D:\pics\a.jpg" is
  // skipped because "D:\PICS\A.JPG" is there. The other files follow the existing entry in
  // enumeration order.
  AddPictureFolder(memory, "D:\\pics\\", list);
  EXPECT_EQ(list, (TStringList{"D:\\PICS\\A.JPG", "D:\\pics\\b.gif", "D:\\pics\\c.bmp"}));
}

TEST_F(MediaLists, WebFoldersGiveTheirShortcutAddresses) {
  std::string web = temp.MakeFolder("web");
  temp.Write("web/a.url", "[InternetShortcut]\r\nURL=http://a.example/\r\n");
  temp.Write("web/b.url", "[InternetShortcut]\r\nIconIndex=0\r\n");
  temp.Write("web/c.txt", "[InternetShortcut]\r\nURL=http://c.example/\r\n");
  // Each ".url" file in the folder gives the value of its URL key. b.url has no URL, and c.txt is
  // not a shortcut, so only a.example comes from the folder. The plain address follows it.
  Load("[Web]\n" + web + "=1\nhttp://d.example/=1\n");
  EXPECT_EQ(setting.WebList, (TStringList{"http://a.example/", "http://d.example/"}));
}

TEST_F(MediaLists, AFolderWithoutItsSeparatorIsAFileName) {
  temp.MakeFolder("pics");
  std::string own = temp.Write("prog/pics", "");
  // Without a trailing separator, both entries are read as the file name "pics". Neither is a
  // file, so both resolve to the file "pics" in the program folder.
  Load("[Pictures]\nD:\\pics=1\n" + temp.Path("pics") + "=1\n");
  EXPECT_EQ(setting.PictureList, (TStringList{own, own}));
}

TEST_F(MediaLists, SectionsBeyondSixteenKilobytesLoadWhole) {
  std::string settings = "[Flash]\n";
  TStringList expected;
  // 3000 lines of about 50 bytes each make a section near 150 KB, far past 16 KB. Every entry must
  // still arrive, in order.
  for (int i = 0; i < 3000; ++i) {
    expected.push_back("http://example.com/a/long/path/to/movie" + std::to_string(i) + ".swf");
    settings += expected.back() + "=1\n";
  }
  Load(settings);
  EXPECT_EQ(setting.FlashList, expected);
}

}  // namespace
}  // namespace saver
