/*
 * Plain aggregate holding every screensaver option. LoadSettings fills its scalar and string
 * fields and Transitions from the settings file, and SaveSettings writes the fields whose key has
 * a save place; no key feeds the five lists. The defaulted operator== compares every member.
 */
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace saver {

using TStringList = std::vector<std::string>;

// The settings record; fields are named after their keys.
struct TSaverSetting {
  TStringList PictureList;
  // Read and written under the key "StetchImage".
  bool StretchImage = false;
  bool RandomImage = false;
  bool AllowReverseTransition = false;
  bool ClearOldImage = false;
  int32_t ImageInterval = 0;
  // Its key is "BackgroundColor".
  int32_t ImageBackgroundColor = 0;
  std::string PicturePath;

  TStringList MusicList;
  bool PlayMusic = false;
  bool RandomMusic = false;
  bool LoopMusic = false;
  std::string MusicPath;

  int32_t EffectSpeed = 0;
  // Bit n stands for transition n. Loading sets 1..127 except 119..122, then clears the ones the
  // "Transitions" section turns off. SaveSettings never writes it back.
  std::bitset<128> Transitions;

  bool CaptionForceHide = false;
  // Holds 0 or 1..5; loading turns any other number into 0.
  uint8_t CaptionPosition = 0;
  int32_t CaptionX = 0;
  int32_t CaptionY = 0;
  bool CaptionIncludeFilename = false;
  bool CaptionFilepath = false;
  bool CaptionFileExt = false;
  bool CaptionIncludeAdditionalText = false;
  // Key "AddtionalText".
  std::string CaptionAdditionalText;
  std::string CaptionFontName;
  int32_t CaptionFontSize = 0;
  int32_t CaptionFontColor = 0;
  bool CaptionFontBold = false;
  bool CaptionFontItalic = false;
  bool CaptionFontUnderline = false;
  bool CaptionFontStrikeout = false;

  bool MouseMove = false;
  bool MousePress = false;
  bool KeyboardPress = false;
  // Key "ShowCursor".
  bool ShowCursorOption = false;
  bool OnlyEscKeyExit = false;

  TStringList FlashList;
  bool FlashRandom = false;
  int32_t FlashSize = 0;
  int32_t FlashQuality = 0;
  int32_t FlashColor = 0;
  bool FlashMute = false;
  int32_t FlashStopTime = 0;
  int32_t FlashDownloadTime = 0;
  bool FlashPreview = false;

  TStringList VideoList;
  bool VideoRandom = false;
  int32_t VideoSize = 0;
  bool VideoMute = false;
  int32_t VideoDownloadTime = 0;
  bool VideoShowStatus = false;
  bool VideoPreview = false;

  TStringList WebList;
  bool WebRandom = false;
  bool WebImage = false;
  bool WebSound = false;
  bool WebVideo = false;
  bool WebScript = false;
  bool WebActiveX = false;
  bool WebOffline = false;
  bool WebHideScrollBar = false;
  bool WebFlatBorder = false;
  bool WebStopPopup = false;
  int32_t WebInterval = 0;
  bool WebShowStatus = false;

  std::string ScrName;
  bool RandomPosition = false;
  std::string BuildName;
  std::string BuildAuthor;
  std::string BuildWebsite;
  std::string BuildEmail;
  // Key "nagText".
  std::string NagText;
  std::string IconFile;
  bool ImageEncrypt = false;
  bool HideTavolyText = false;
  bool Build_NotCreateIcons = false;
  bool Build_DisableSetupPrompt = false;
  bool Build_AddPassword = false;
  bool Build_AddNagWindow = false;
  bool NoUserSetting = false;
  bool Back_Mode_UseColor = false;
  bool Back_Image_UseTiled = false;
  std::string Back_Image_Filename;
  // When the key is missing, this defaults to the library folder followed by "background" and the
  // folder separator.
  std::string Back_Image_Path;
  // Author, Website and ScrEmail are read but never saved.
  std::string Author;
  std::string Website;
  std::string ScrEmail;
  bool MediaPlayerMp3 = false;
  bool Resell = false;  // read only; hides the maker's texts

  bool operator==(const TSaverSetting&) const = default;
};

}  // namespace saver
