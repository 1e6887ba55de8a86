/*
 * Builds the static table that ties each settings key to its section, record field, default and
 * place in the save. Small constexpr helpers fill a SettingKey for each key type, and each
 * helper's field parameter matches its type tag. LoadKey and SavedText pick the field with
 * std::get on the alternative that the tag names, so a mismatched pair would throw
 * std::bad_variant_access. Rows follow the record's field order, while saving follows savedOrder,
 * so PlayMusic (5) is written before ImageInterval (8) even though it comes later in the table.
 */
#include "settings/settings_keys.h"

namespace saver {
namespace {

using FlagField = bool TSaverSetting::*;
using NumberField = int32_t TSaverSetting::*;
using TextField = std::string TSaverSetting::*;

// The bool default is kept as 1 or 0 in defaultNumber, so RandomImage's true becomes 1. LoadKey
// turns it back with defaultNumber != 0, and SavedText writes the field as "1" or "0". The text
// members stay empty and unused.
constexpr SettingKey Flag(const char* section, const char* key, FlagField field, bool def,
                          int saved) {
  return {section, key, KeyType::Boolean, field, def ? 1 : 0, "", TextDefault::Given, saved};
}
// Integer keys are read through ParseInteger with def as the fallback and saved with
// std::to_string. A missing ImageInterval therefore loads as 3, and a FontSize of 9 is written
// back as "9". Negative values keep their sign both ways.
constexpr SettingKey Number(const char* section, const char* key, NumberField field, int32_t def,
                            int saved) {
  return {section, key, KeyType::Integer, field, def, "", TextDefault::Given, saved};
}
// LoadKey and SavedText treat Color exactly like Integer, so a color is read and written as a
// plain decimal number; only the type tag differs.
constexpr SettingKey Color(const char* section, const char* key, NumberField field, int32_t def,
                           int saved) {
  return {section, key, KeyType::Color, field, def, "", TextDefault::Given, saved};
}
// The field is a uint8_t while def is an int32_t. The value read, or def when the key is missing,
// is kept only if it lies in 1..5, so a def outside that range also loads as 0.
constexpr SettingKey Position(const char* section, const char* key, uint8_t TSaverSetting::*field,
                              int32_t def, int saved) {
  return {section, key, KeyType::Position, field, def, "", TextDefault::Given, saved};
}
// defaultNumber is 0 and unused. def is returned unchanged when the key is missing. The saved
// value goes through StoredValue, so a value that reading would strip of blanks or quotes is
// written in double quotes.
constexpr SettingKey Text(const char* section, const char* key, TextField field, const char* def,
                          int saved) {
  return {section, key, KeyType::String, field, 0, def, TextDefault::Given, saved};
}
// defaultText stays empty because LoadKey builds this default from the library folder at load
// time. Back_Image_Path is the only row that uses this helper.
constexpr SettingKey LibraryText(const char* section, const char* key, TextField field, int saved) {
  return {section, key, KeyType::String, field, 0, "", TextDefault::LibraryBackground, saved};
}

// Section, key, field, default and place in the save (0: read, never written), in the record's
// order. "StetchImage" and "AddtionalText" are spelt as the builder writes them.
const SettingKey kKeys[] = {
    Flag("Set", "StetchImage", &TSaverSetting::StretchImage, false, 1),
    Flag("Set", "RandomImage", &TSaverSetting::RandomImage, true, 2),
    Flag("Set", "AllowReverseTransition", &TSaverSetting::AllowReverseTransition, false, 3),
    Flag("Set", "ClearOldImage", &TSaverSetting::ClearOldImage, false, 4),
    Number("Set", "ImageInterval", &TSaverSetting::ImageInterval, 3, 8),
    Color("Set", "BackgroundColor", &TSaverSetting::ImageBackgroundColor, 0, 9),
    Text("Set", "PicturePath", &TSaverSetting::PicturePath, "", 11),
    Flag("Set", "PlayMusic", &TSaverSetting::PlayMusic, true, 5),
    Flag("Set", "RandomMusic", &TSaverSetting::RandomMusic, false, 6),
    Flag("Set", "LoopMusic", &TSaverSetting::LoopMusic, true, 7),
    Text("Set", "MusicPath", &TSaverSetting::MusicPath, "", 12),
    Number("Set", "EffectSpeed", &TSaverSetting::EffectSpeed, 3, 10),
    Flag("Caption", "ForceHide", &TSaverSetting::CaptionForceHide, false, 13),
    Position("Caption", "Position", &TSaverSetting::CaptionPosition, 0, 14),
    Number("Caption", "X", &TSaverSetting::CaptionX, 10, 15),
    Number("Caption", "Y", &TSaverSetting::CaptionY, 10, 16),
    Flag("Caption", "IncludeFilename", &TSaverSetting::CaptionIncludeFilename, true, 17),
    Flag("Caption", "Filepath", &TSaverSetting::CaptionFilepath, false, 18),
    Flag("Caption", "FileExt", &TSaverSetting::CaptionFileExt, false, 19),
    Flag("Caption", "IncludeAdditionalText", &TSaverSetting::CaptionIncludeAdditionalText, true,
         20),
    Text("Caption", "AddtionalText", &TSaverSetting::CaptionAdditionalText, "", 21),
    Text("Caption", "FontName", &TSaverSetting::CaptionFontName, "MS Sans Serif", 22),
    Number("Caption", "FontSize", &TSaverSetting::CaptionFontSize, 9, 23),
    Color("Caption", "FontColor", &TSaverSetting::CaptionFontColor, 16777215, 24),
    Flag("Caption", "FontBold", &TSaverSetting::CaptionFontBold, false, 25),
    Flag("Caption", "FontItalic", &TSaverSetting::CaptionFontItalic, false, 26),
    Flag("Caption", "FontUnderline", &TSaverSetting::CaptionFontUnderline, false, 27),
    Flag("Caption", "FontStrikeout", &TSaverSetting::CaptionFontStrikeout, false, 28),
    Flag("Set", "MouseMove", &TSaverSetting::MouseMove, false, 29),
    Flag("Set", "MousePress", &TSaverSetting::MousePress, true, 30),
    Flag("Set", "KeyboardPress", &TSaverSetting::KeyboardPress, true, 31),
    Flag("Set", "ShowCursor", &TSaverSetting::ShowCursorOption, false, 32),
    Flag("Set", "OnlyEscKeyExit", &TSaverSetting::OnlyEscKeyExit, false, 33),
    Flag("Set", "FlashRandom", &TSaverSetting::FlashRandom, false, 34),
    Number("Set", "FlashSize", &TSaverSetting::FlashSize, 0, 36),
    Number("Set", "FlashQuality", &TSaverSetting::FlashQuality, 1, 37),
    Color("Set", "FlashColor", &TSaverSetting::FlashColor, 0, 38),
    Flag("Set", "FlashMute", &TSaverSetting::FlashMute, false, 35),
    Number("Set", "FlashStopTime", &TSaverSetting::FlashStopTime, 10, 39),
    Number("Set", "FlashDownloadTime", &TSaverSetting::FlashDownloadTime, 20, 40),
    Flag("Set", "FlashPreview", &TSaverSetting::FlashPreview, true, 47),
    Flag("Set", "VideoRandom", &TSaverSetting::VideoRandom, false, 41),
    Number("Set", "VideoSize", &TSaverSetting::VideoSize, 0, 43),
    Flag("Set", "VideoMute", &TSaverSetting::VideoMute, false, 42),
    Number("Set", "VideoDownloadTime", &TSaverSetting::VideoDownloadTime, 20, 44),
    Flag("Set", "VideoShowStatus", &TSaverSetting::VideoShowStatus, true, 45),
    Flag("Set", "VideoPreview", &TSaverSetting::VideoPreview, false, 46),
    Flag("Set", "WebRandom", &TSaverSetting::WebRandom, true, 48),
    Flag("Set", "WebImage", &TSaverSetting::WebImage, true, 49),
    Flag("Set", "WebSound", &TSaverSetting::WebSound, true, 50),
    Flag("Set", "WebVideo", &TSaverSetting::WebVideo, true, 51),
    Flag("Set", "WebScript", &TSaverSetting::WebScript, true, 52),
    Flag("Set", "WebActiveX", &TSaverSetting::WebActiveX, true, 53),
    Flag("Set", "WebOffline", &TSaverSetting::WebOffline, false, 54),
    Flag("Set", "WebHideScrollBar", &TSaverSetting::WebHideScrollBar, true, 55),
    Flag("Set", "WebFlatBorder", &TSaverSetting::WebFlatBorder, true, 56),
    Flag("Set", "WebStopPopup", &TSaverSetting::WebStopPopup, true, 57),
    Number("Set", "WebInterval", &TSaverSetting::WebInterval, 10, 58),
    Flag("Set", "WebShowStatus", &TSaverSetting::WebShowStatus, true, 59),
    Text("Set", "ScrName", &TSaverSetting::ScrName, "Screensaver Setting", 61),
    Flag("Set", "RandomPosition", &TSaverSetting::RandomPosition, false, 60),
    Text("Set", "BuildName", &TSaverSetting::BuildName, "", 62),
    Text("Set", "BuildAuthor", &TSaverSetting::BuildAuthor, "", 63),
    Text("Set", "BuildWebsite", &TSaverSetting::BuildWebsite, "", 64),
    Text("Set", "BuildEmail", &TSaverSetting::BuildEmail, "", 65),
    Text("Set", "nagText", &TSaverSetting::NagText, "", 66),
    Text("Set", "IconFile", &TSaverSetting::IconFile, "", 67),
    Flag("Set", "ImageEncrypt", &TSaverSetting::ImageEncrypt, false, 68),
    Flag("Set", "HideTavolyText", &TSaverSetting::HideTavolyText, false, 69),
    Flag("Set", "Build_NotCreateIcons", &TSaverSetting::Build_NotCreateIcons, false, 70),
    Flag("Set", "Build_DisableSetupPrompt", &TSaverSetting::Build_DisableSetupPrompt, false, 71),
    Flag("Set", "Build_AddPassword", &TSaverSetting::Build_AddPassword, false, 72),
    Flag("Set", "Build_AddNagWindow", &TSaverSetting::Build_AddNagWindow, false, 73),
    Flag("Set", "NoUserSetting", &TSaverSetting::NoUserSetting, false, 74),
    Flag("Set", "Back_Mode_UseColor", &TSaverSetting::Back_Mode_UseColor, true, 75),
    Flag("Set", "Back_Image_UseTiled", &TSaverSetting::Back_Image_UseTiled, true, 76),
    Text("Set", "Back_Image_Filename", &TSaverSetting::Back_Image_Filename, "", 77),
    LibraryText("Set", "Back_Image_Path", &TSaverSetting::Back_Image_Path, 78),
    Text("Set", "Author", &TSaverSetting::Author, "", 0),
    Text("Set", "Website", &TSaverSetting::Website, "", 0),
    Text("Set", "ScrEmail", &TSaverSetting::ScrEmail, "", 0),
    Flag("Set", "MediaPlayerMp3", &TSaverSetting::MediaPlayerMp3, false, 79),
    Flag("Set", "resell", &TSaverSetting::Resell, false, 0),
};

}  // namespace

// The span views the static array, so it stays valid for the whole program and lists rows in table
// order. Save places run from 1 to 79 with each used once, and four rows (Author, Website,
// ScrEmail, resell) are at 0. As a result, the sort in SaveSettings gives one fixed order even
// though std::sort is not stable.
std::span<const SettingKey> SettingKeys() {
  return kKeys;
}

}  // namespace saver
