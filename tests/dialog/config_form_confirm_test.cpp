/*
 * Checks what the settings dialog writes when OK or the other button is clicked, and also covers
 * dragging the skin and the custom color entry. OK stores what the controls show into the setting
 * and the file, then closes through the host. A failed write shows an error box and leaves the
 * dialog open. Button1 closes without writing.
 */
#include <gtest/gtest.h>

#include "dialog/color_picker.h"
#include "dialog/config_form_fixture.h"

namespace saver::testing {
namespace {

TEST_F(ConfigFormTest, OkStoresTheControlsSavesAndCloses) {
  Show("", {"http://example.com/a.swf"});
  auto& f = *form;
  f.CheckChanged(f.FlashShuffleRadio, true);
  f.ItemSelected(f.FlashSizeCb, 2);
  f.ItemSelected(f.FlashQualityCb, 3);
  f.ItemSelected(f.FlashColorCb, 12);  // Blue
  f.SpinTextChanged(f.FlashDownloadTimeSpin, "45");
  f.CheckChanged(f.FlashMuteCheck, true);
  f.CheckChanged(f.MouseMoveCheck, true);
  f.Click(f._BtnOK);

  EXPECT_TRUE(setting.FlashRandom);
  // Choosing shuffle unchecks the normalize radio.
  EXPECT_FALSE(f.FlashNormalizeRadio.Checked);
  EXPECT_EQ(Saved("FlashRandom"), "1");
  EXPECT_EQ(Saved("FlashSize"), "2");
  EXPECT_EQ(Saved("FlashQuality"), "3");
  // Item 12 is Blue and is saved as 16711680 (0xFF0000), so blue sits in the high byte of the
  // stored color.
  EXPECT_EQ(Saved("FlashColor"), "16711680");
  EXPECT_EQ(Saved("FlashDownloadTime"), "45");
  EXPECT_EQ(Saved("FlashMute"), "1");
  EXPECT_EQ(Saved("MouseMove"), "1");
  EXPECT_EQ(host.closes, 1);
  EXPECT_TRUE(host.errorBoxes.empty());
}

TEST_F(ConfigFormTest, OkStoresWhatTheControlsShowForOddValues) {
  // Out-of-range choices store -1, an unknown color black, the download time the field's
  // value even while the field is hidden.
  Show("FlashSize=7\r\nFlashQuality=-3\r\nFlashColor=1193046\r\nFlashDownloadTime=20000");
  ASSERT_FALSE(form->FlashDownloadTimeSpin.Visible);
  form->_BtnOKClick();
  EXPECT_EQ(Saved("FlashSize"), "-1");
  EXPECT_EQ(Saved("FlashQuality"), "-1");
  EXPECT_EQ(Saved("FlashColor"), "0");
  // The file's 20000 was clamped to 10000 on load, and OK saves the spin's value rather than the
  // file's.
  EXPECT_EQ(Saved("FlashDownloadTime"), "10000");
}

TEST_F(ConfigFormTest, OkStoresGreyedBoxesAsTheyShow) {
  Show("MouseMove=1\r\nMousePress=0\r\nKeyboardPress=1");
  auto& f = *form;
  f.CheckChanged(f.ShowCursorCheck, true);
  // The greyed boxes still keep, and save, the marks loaded from the file.
  ASSERT_FALSE(f.MouseMoveCheck.Enabled);
  f.Click(f._BtnOK);
  EXPECT_EQ(Saved("MouseMove"), "1");
  EXPECT_EQ(Saved("MousePress"), "0");
  EXPECT_EQ(Saved("KeyboardPress"), "1");
  EXPECT_EQ(Saved("ShowCursor"), "1");
  EXPECT_EQ(Saved("OnlyEscKeyExit"), "0");
}

TEST_F(ConfigFormTest, NoUserSettingStillWritesTheSettingsBack) {
  // $3 is read as hex 3, MouseMove=2 is written back as 1, and the absent ScrName is written with
  // its default.
  Show("NoUserSetting=1\r\nFlashQuality=$3\r\nMouseMove=2");
  form->Click(form->_BtnOK);
  EXPECT_EQ(Saved("NoUserSetting"), "1");
  EXPECT_EQ(Saved("FlashQuality"), "3");
  EXPECT_EQ(Saved("MouseMove"), "1");
  EXPECT_EQ(Saved("ScrName"), "Screensaver Setting");
  EXPECT_EQ(host.closes, 1);
}

TEST_F(ConfigFormTest, FailedSaveShowsAnErrorAndKeepsTheDialogOpen) {
  Show("FlashSize=1");
  files.SetReadOnly(kSettingsFile);
  auto& f = *form;
  f.ItemSelected(f.FlashSizeCb, 2);
  f.Click(f._BtnOK);

  ASSERT_EQ(host.errorBoxes.size(), 1u);
  EXPECT_EQ(host.errorBoxes[0].caption, "Error");
  // The error text names the file and says it is read-only.
  EXPECT_NE(host.errorBoxes[0].text.find(kSettingsFile), std::string::npos);
  EXPECT_NE(host.errorBoxes[0].text.find("read-only"), std::string::npos);
  EXPECT_EQ(host.closes, 0);
  EXPECT_EQ(Saved("FlashSize"), "1");
  EXPECT_EQ(f.FlashSizeCb.ItemIndex, 2) << "the user's choice is still there to retry";

  // Button1 after a failed save closes without another write, so the file keeps its old value.
  f.Click(f.Button1);
  EXPECT_EQ(host.closes, 1);
  EXPECT_EQ(Saved("FlashSize"), "1");
}

TEST_F(ConfigFormTest, CancelClosesWithoutWriting) {
  Show("FlashSize=1");
  const std::string before = *files.ReadFile(kSettingsFile);
  form->ItemSelected(form->FlashSizeCb, 2);
  form->Click(form->Button1);
  EXPECT_EQ(host.closes, 1);
  EXPECT_EQ(*files.ReadFile(kSettingsFile), before);
  EXPECT_EQ(setting.FlashSize, 1);
}

TEST_F(ConfigFormTest, DraggingTheSkinMovesTheWindow) {
  Show();
  auto& f = *form;
  f.Image1MouseMove(50, 50);
  EXPECT_TRUE(host.moves.empty()) << "no button held";
  f.Image1MouseDown(10, 12);
  f.Image1MouseMove(15, 30);
  f.Image1MouseMove(5, 12);
  f.Image1MouseUp();
  f.Image1MouseMove(40, 40);
  // Each move shifts the window by the pointer's distance from the press point. The numbers fit a
  // window at (300, 200): pressing at (10, 12) and moving to (15, 30) gives (305, 218), then
  // moving to (5, 12) gives (300, 218). Moves before the press or after the release do nothing.
  const std::vector<std::pair<int32_t, int32_t>> expected{{305, 218}, {300, 218}};
  EXPECT_EQ(host.moves, expected);
}

TEST_F(ConfigFormTest, CustomColorSelectsTheFirstEqualEntry) {
  Show("FlashColor=255");
  auto& picker = form->FlashColorCb;
  host.chosenColor = RGBColor(0, 128, 128);  // Teal
  form->ItemSelected(picker, kCustomColorIndex);
  // The color dialog opens at the current value, 255.
  EXPECT_EQ(host.colorDialogStarts, std::vector<int32_t>{255});
  // Teal is one of the standard colors, so the picker moves to its entry instead of the custom
  // one.
  EXPECT_EQ(picker.Items[picker.ItemIndex], "Teal");

  host.chosenColor = RGBColor(1, 2, 3);
  form->ItemSelected(picker, kCustomColorIndex);
  // A color outside the list stays on the custom entry, which now carries that color.
  EXPECT_EQ(picker.ItemIndex, kCustomColorIndex);
  EXPECT_EQ(picker.Value, RGBColor(1, 2, 3));
  EXPECT_EQ(picker.ItemColors[kCustomColorIndex], RGBColor(1, 2, 3));

  // Cancelling the dialog keeps the last custom color, which OK then saves.
  host.chosenColor.reset();  // cancelled
  form->ItemSelected(picker, kCustomColorIndex);
  EXPECT_EQ(picker.Value, RGBColor(1, 2, 3));
  form->Click(form->_BtnOK);
  EXPECT_EQ(Saved("FlashColor"), std::to_string(RGBColor(1, 2, 3)));
}

}  // namespace
}  // namespace saver::testing
