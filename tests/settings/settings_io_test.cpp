#include "settings/settings_io.h"

#include <gtest/gtest.h>

#include "platform/path_style.h"
#include "settings/settings_keys.h"
#include "support/memory_file_system.h"

namespace saver {
namespace {

using testing::MemoryFileSystem;

const char kFile[] = "C:\\Savers\\Ocean.002";
const std::string kSep(1, kFolderSeparator);

// A settings file in memory, located and loaded the way start-up does it.
class SettingsFile : public ::testing::Test {
 protected:
  void Load(std::optional<std::string> text) {
    if (text) files.AddFile(kFile, *text);
    location.LibraryFolder = "L" + kSep;
    location.SettingsIni = std::make_unique<TProfileFile>(files, kFile);
    LoadSettings(location, setting);
  }
  std::string Saved() {
    EXPECT_EQ(SaveSettings(location, setting), std::nullopt);
    return *files.ReadFile(kFile);
  }

  MemoryFileSystem files;
  TLocation location;
  TSaverSetting setting;
};

TSaverSetting Defaults() {
  TSaverSetting s;
  s.RandomImage = s.PlayMusic = s.LoopMusic = true;
  s.ImageInterval = s.EffectSpeed = 3;
  for (int n = 1; n <= 127; ++n) s.Transitions.set(n);
  for (int n = 119; n <= 122; ++n) s.Transitions.reset(n);
  s.CaptionX = s.CaptionY = 10;
  s.CaptionIncludeFilename = s.CaptionIncludeAdditionalText = true;
  s.CaptionFontName = "MS Sans Serif";
  s.CaptionFontSize = 9;
  s.CaptionFontColor = 16777215;
  s.MousePress = s.KeyboardPress = true;
  s.FlashQuality = 1;
  s.FlashStopTime = 10;
  s.FlashDownloadTime = 20;
  s.FlashPreview = true;
  s.VideoDownloadTime = 20;
  s.VideoShowStatus = true;
  s.WebRandom = s.WebImage = s.WebSound = s.WebVideo = s.WebScript = s.WebActiveX = true;
  s.WebHideScrollBar = s.WebFlatBorder = s.WebStopPopup = s.WebShowStatus = true;
  s.WebInterval = 10;
  s.ScrName = "Screensaver Setting";
  s.Back_Mode_UseColor = s.Back_Image_UseTiled = true;
  s.Back_Image_Path = "L" + kSep + "background" + kSep;
  return s;
}

TEST_F(SettingsFile, NoFileGivesEveryDefault) {
  Load(std::nullopt);
  EXPECT_EQ(setting, Defaults());
  EXPECT_EQ(files.replacements, 0);
}

TEST_F(SettingsFile, ReadsNumbersFlagsAndColorsByTheirRules) {
  Load(
      "[Set]\r\nFlashQuality=0x3\r\nFlashSize=abc\r\nFlashColor=$FF\r\n"
      "FlashStopTime=2147483648\r\nFlashDownloadTime= 15\r\nVideoSize=$3\r\nWebInterval=-7\r\n"
      "MouseMove=yes\r\nMousePress=yes\r\nKeyboardPress=0\r\nShowCursor=2\r\nFlashMute=$10\r\n"
      "WebImage=00\r\nWebSound=$0\r\nWebVideo=\r\nBackgroundColor=$FFFFFFFF\r\n"
      "ScrName=\"Ocean\"\r\nresell=1\r\nAuthor=A\r\n[Caption]\r\nPosition=7\r\n");
  EXPECT_EQ(setting.FlashQuality, 3);
  EXPECT_EQ(setting.FlashSize, 0);
  EXPECT_EQ(setting.FlashColor, 255);
  EXPECT_EQ(setting.FlashStopTime, 10);
  EXPECT_EQ(setting.FlashDownloadTime, 15);
  EXPECT_EQ(setting.VideoSize, 3);
  EXPECT_EQ(setting.WebInterval, -7);
  EXPECT_FALSE(setting.MouseMove);
  EXPECT_TRUE(setting.MousePress);
  EXPECT_FALSE(setting.KeyboardPress);
  EXPECT_TRUE(setting.ShowCursorOption);
  EXPECT_TRUE(setting.FlashMute);
  EXPECT_FALSE(setting.WebImage);
  EXPECT_FALSE(setting.WebSound);
  EXPECT_TRUE(setting.WebVideo);  // empty gives the default
  EXPECT_EQ(setting.ImageBackgroundColor, -1);
  EXPECT_EQ(setting.ScrName, "Ocean");
  EXPECT_TRUE(setting.Resell);
  EXPECT_EQ(setting.Author, "A");
  EXPECT_EQ(setting.CaptionPosition, 0);
}

TEST_F(SettingsFile, PositionKeepsOneToFive) {
  for (const auto& [text, expected] :
       {std::pair{"1", 1}, {"5", 5}, {"0", 0}, {"6", 0}, {"-1", 0}, {"$3", 3}, {"x", 0}}) {
    files = MemoryFileSystem();
    Load(std::string("[Caption]\nPosition=") + text + "\n");
    EXPECT_EQ(setting.CaptionPosition, expected) << text;
  }
}

TEST_F(SettingsFile, TransitionKeysOnlyTakeNumbersOut) {
  Load(
      "[Transitions]\n45=0\n46=\n47=yes\n357=1\n-3=0\n384=0\nabc=0\n-2=0\n3=1\n"
      "6= 0\n9=$0\n [Other]\n");
  std::bitset<128> expected = Defaults().Transitions;
  expected.reset(15);  // 45, 46 and 47
  expected.reset(2);   // 6
  expected.reset(3);   // 9
  EXPECT_EQ(setting.Transitions, expected);
  EXPECT_EQ(location.SectionKeys.size(), 11u);
}

TEST_F(SettingsFile, LongValuesLoadAndSaveWhole) {
  std::string nag(100000, 'n');
  Load("[Set]\nnagText=" + nag + "\n");
  EXPECT_EQ(setting.NagText, nag);
  EXPECT_NE(Saved().find("nagText=" + nag + "\n"), std::string::npos);
}

// A text the dialog saves must read back as itself: one that reading would strip of blanks or
// quotes is written in quotes; any other is written as it is.
TEST_F(SettingsFile, TextsReadBackAsSavedAcrossRepeatedSaves) {
  struct Case {
    std::string value;  // NagText as the dialog holds it
    std::string line;   // what the save writes
  } cases[] = {
      {"\"\"", "nagText=\"\"\"\""}, {" a", "nagText=\" a\""}, {"b ", "nagText=\"b \""},
      {"'c'", "nagText=\"'c'\""},   {"\"d", "nagText=\"d"},   {"e\"", "nagText=e\""},
      {"f g", "nagText=f g"},       {"'h\"", "nagText='h\""}, {"", "nagText="},
  };
  for (const Case& c : cases) {
    files = MemoryFileSystem();
    Load("[Set]\nScrName=Ocean\n");
    setting.NagText = c.value;
    for (int save = 1; save <= 3; ++save) {
      const std::string text = Saved();
      EXPECT_NE(text.find("\n" + c.line + "\n"), std::string::npos) << c.value << " save " << save;
      TSaverSetting saved = setting;
      Load(std::nullopt);
      EXPECT_EQ(setting, saved) << c.value << " save " << save;
    }
  }
}

TEST_F(SettingsFile, SaveWritesTheSeventyNineKeysInOrder) {
  Load("[Set]\r\nFlashRandom=1\r\n");
  std::string expected =
      "[Set]\r\n"
      "FlashRandom=1\r\n"
      "StetchImage=0\r\n"
      "RandomImage=1\r\n"
      "AllowReverseTransition=0\r\n"
      "ClearOldImage=0\r\n"
      "PlayMusic=1\r\n"
      "RandomMusic=0\r\n"
      "LoopMusic=1\r\n"
      "ImageInterval=3\r\n"
      "BackgroundColor=0\r\n"
      "EffectSpeed=3\r\n"
      "PicturePath=\r\n"
      "MusicPath=\r\n"
      "MouseMove=0\r\n"
      "MousePress=1\r\n"
      "KeyboardPress=1\r\n"
      "ShowCursor=0\r\n"
      "OnlyEscKeyExit=0\r\n"
      "FlashMute=0\r\n"
      "FlashSize=0\r\n"
      "FlashQuality=1\r\n"
      "FlashColor=0\r\n"
      "FlashStopTime=10\r\n"
      "FlashDownloadTime=20\r\n"
      "VideoRandom=0\r\n"
      "VideoMute=0\r\n"
      "VideoSize=0\r\n"
      "VideoDownloadTime=20\r\n"
      "VideoShowStatus=1\r\n"
      "VideoPreview=0\r\n"
      "FlashPreview=1\r\n"
      "WebRandom=1\r\n"
      "WebImage=1\r\n"
      "WebSound=1\r\n"
      "WebVideo=1\r\n"
      "WebScript=1\r\n"
      "WebActiveX=1\r\n"
      "WebOffline=0\r\n"
      "WebHideScrollBar=1\r\n"
      "WebFlatBorder=1\r\n"
      "WebStopPopup=1\r\n"
      "WebInterval=10\r\n"
      "WebShowStatus=1\r\n"
      "RandomPosition=0\r\n"
      "ScrName=Screensaver Setting\r\n"
      "BuildName=\r\n"
      "BuildAuthor=\r\n"
      "BuildWebsite=\r\n"
      "BuildEmail=\r\n"
      "nagText=\r\n"
      "IconFile=\r\n"
      "ImageEncrypt=0\r\n"
      "HideTavolyText=0\r\n"
      "Build_NotCreateIcons=0\r\n"
      "Build_DisableSetupPrompt=0\r\n"
      "Build_AddPassword=0\r\n"
      "Build_AddNagWindow=0\r\n"
      "NoUserSetting=0\r\n"
      "Back_Mode_UseColor=1\r\n"
      "Back_Image_UseTiled=1\r\n"
      "Back_Image_Filename=\r\n"
      "Back_Image_Path=L" +
      kSep + "background" + kSep +
      "\r\n"
      "MediaPlayerMp3=0\r\n"
      "[Caption]\r\n"
      "ForceHide=0\r\n"
      "Position=0\r\n"
      "X=10\r\n"
      "Y=10\r\n"
      "IncludeFilename=1\r\n"
      "Filepath=0\r\n"
      "FileExt=0\r\n"
      "IncludeAdditionalText=1\r\n"
      "AddtionalText=\r\n"
      "FontName=MS Sans Serif\r\n"
      "FontSize=9\r\n"
      "FontColor=16777215\r\n"
      "FontBold=0\r\n"
      "FontItalic=0\r\n"
      "FontUnderline=0\r\n"
      "FontStrikeout=0\r\n";
  EXPECT_EQ(Saved(), expected);
  EXPECT_EQ(files.replacements, 1);
}

TEST_F(SettingsFile, OneReplacementGivesTheBytesOfKeyByKeyWrites) {
  const std::string text = "[Caption]\nX=1\n\n[Set]\n;c\nMouseMove=2\n[Set]\nKeyboardPress=0\n";
  Load(text);
  setting.CaptionPosition = 4;
  setting.NagText = "Bye";
  std::string together = Saved();

  MemoryFileSystem other;
  other.AddFile(kFile, text);
  TProfileFile ini(other, kFile);
  std::vector<const SettingKey*> order(79);
  for (const SettingKey& key : SettingKeys()) {
    if (key.savedOrder > 0) order[key.savedOrder - 1] = &key;
  }
  TLocation probe;
  for (const SettingKey* key : order) {
    ASSERT_NE(key, nullptr);
    // The value each key took in the one replacement.
    probe.SettingsIni = std::make_unique<TProfileFile>(files, kFile);
    std::string value = probe.SettingsIni->ReadString(key->section, key->key, "?");
    ASSERT_EQ(ini.WriteString(key->section, key->key, value), std::nullopt);
  }
  EXPECT_EQ(*other.ReadFile(kFile), together);
  EXPECT_NE(together.find("MouseMove=1\n"), std::string::npos);
  EXPECT_NE(together.find("Position=4\n"), std::string::npos);
  EXPECT_NE(together.find("[Set]\nKeyboardPress=0\n"), std::string::npos);  // second [Set] kept
}

TEST_F(SettingsFile, AFailedSaveReportsAndWritesNothing) {
  const std::string text = "[Set]\nFlashRandom=1\n";
  Load(text);
  files.SetReadOnly(kFile);
  setting.FlashRandom = false;
  EXPECT_TRUE(SaveSettings(location, setting).has_value());
  EXPECT_EQ(*files.ReadFile(kFile), text);
}

TEST(SettingKeys, SavedPlacesAreOneToSeventyNine) {
  std::vector<int> places;
  for (const SettingKey& key : SettingKeys()) {
    if (key.savedOrder > 0) places.push_back(key.savedOrder);
  }
  std::sort(places.begin(), places.end());
  ASSERT_EQ(places.size(), 79u);
  for (int i = 0; i < 79; ++i) EXPECT_EQ(places[i], i + 1);
}

}  // namespace
}  // namespace saver
