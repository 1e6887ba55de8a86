/*
 * Checks that a settings file in the builder's full form loads into the expected values and that
 * saving it rewrites only the keys the saver writes. Fixture reads a file from the "fixtures"
 * folder beside this source and puts the platform's separators into the background folder path.
 * The BuilderFile constructor sets up three things before each test: the settings file, an empty
 * movie in the program folder, and the registry default value naming the library folder. Load and
 * SaveSettings come from SaverFiles and work on that setup.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/path_style.h"
#include "support/saver_files.h"

namespace saver {
namespace {

using testing::TempFolder;

// The library folder of the registry below, with "background" joined the platform's way.
const std::string kBackground =
    std::string("/opt/tavoly") + kFolderSeparator + "background" + kFolderSeparator;

// A fixture file, with the background folder as this platform writes it.
std::string Fixture(const char* name) {
  // The fixture folder is found from __FILE__, so the test reads it from beside the source no
  // matter what the current folder is.
  std::string text = TempFolder::Read(
      (std::filesystem::path(__FILE__).parent_path() / "fixtures" / name).string());
  const std::string written = "/opt/tavoly/background/";
  // Each match is replaced, and the search resumes after the inserted text. Where kBackground
  // equals the searched text, resuming at the same spot would find it again forever.
  for (size_t at = text.find(written); at != std::string::npos; at = text.find(written, at)) {
    text.replace(at, written.size(), kBackground);
    at += kBackground.size();
  }
  return text;
}

// A file as the builder writes it: every section, comments, keys this program does not know,
// the list sections, Windows line breaks.
class BuilderFile : public ::testing::Test, public testing::SaverFiles {
 protected:
  // The settings file takes the saver's base name, "Ocean", so LocateSettings finds it. The empty
  // ocean.swf exists so that the movie entry survives the existence check.
  BuilderFile() {
    temp.Write("prog/Ocean.002", Fixture("builder_ocean.002"));
    temp.Write("prog/ocean.swf", "");
    // This default value is the library folder, so the background folder reads as "/opt/tavoly"
    // plus "background" plus a separator, which is kBackground.
    registry.SetString("\\Software\\Dunmarrow\\Ocean", "", "/opt/tavoly");
  }
};

// Covers each list section, strings, switches, numbers, colours and the transition flags read from
// the builder's file.
TEST_F(BuilderFile, LoadsWhatTheBuilderWrote) {
  TLocation location;
  TSaverSetting setting;
  Load(location, setting);
  EXPECT_EQ(setting.FlashList,
            (TStringList{temp.Path("prog/ocean.swf"), "http://www.example.com/fish.swf"}));
  EXPECT_EQ(setting.PictureList, (TStringList{"C:\\Users\\jane\\Pictures\\"}));
  EXPECT_TRUE(setting.MusicList.empty());
  EXPECT_EQ(setting.WebList, (TStringList{"http://www.example.com/"}));
  EXPECT_EQ(setting.ScrName, "Ocean Dreams");
  EXPECT_EQ(setting.NagText, "Thank you for watching Ocean Dreams");
  EXPECT_EQ(setting.BuildAuthor, "Jane Roe");
  EXPECT_EQ(setting.Author, "Jane Roe");
  EXPECT_TRUE(setting.FlashRandom);
  EXPECT_EQ(setting.FlashSize, 2);
  EXPECT_EQ(setting.FlashQuality, 3);
  EXPECT_EQ(setting.FlashColor, 16711680);
  EXPECT_FALSE(setting.FlashMute);
  EXPECT_EQ(setting.FlashStopTime, 15);
  EXPECT_TRUE(setting.MouseMove);
  EXPECT_EQ(setting.CaptionPosition, 0);
  EXPECT_EQ(setting.CaptionFontName, "Tahoma");
  EXPECT_EQ(setting.CaptionFontColor, 0xFFFF);
  EXPECT_FALSE(setting.Transitions[15]);
  EXPECT_FALSE(setting.Transitions[119]);
  EXPECT_TRUE(setting.Transitions[1]);
  EXPECT_EQ(setting.Back_Image_Path, kBackground);
}

// Saving must produce exactly the saved fixture, which keeps the comments, unknown keys and line
// breaks. Loading again must give back an equal setting.
TEST_F(BuilderFile, SaveChangesOnlyTheKeysItWrites) {
  TLocation location;
  TSaverSetting setting;
  Load(location, setting);
  ASSERT_EQ(SaveSettings(location, setting), std::nullopt);
  EXPECT_EQ(TempFolder::Read(temp.Path("prog/Ocean.002")), Fixture("builder_ocean.saved.002"));

  TLocation again;
  TSaverSetting reloaded;
  Load(again, reloaded);
  EXPECT_EQ(reloaded, setting);
}

}  // namespace
}  // namespace saver
