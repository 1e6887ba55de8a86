/*
 * Checks how the settings dialog fills its controls when shown: each test writes settings lines,
 * loads them through the fixture and reads back the control state. The cases cover defaults,
 * out-of-range list choices, colors, the download-time range and when it shows, the exit options
 * that grey one another, the read-me tab under NoUserSetting, and the maker texts. Table-driven
 * tests call Show again for every row, so each row is its own load of the file.
 */
#include <gtest/gtest.h>

#include "dialog/config_form_fixture.h"

namespace saver::testing {
namespace {

// With only the section header, every control shows its default: normalize order, fullscreen, high
// quality, black, 20, and the press and keyboard exits checked.
TEST_F(ConfigFormTest, EmptySettingsFileShowsTheDefaults) {
  Show();
  const auto& f = *form;
  EXPECT_EQ(f.Caption, "Flash Saver Setting - Screensaver Setting");
  EXPECT_EQ(f.title_label.Caption, "Screensaver Setting");
  EXPECT_EQ(f.PageControl1.ActivePage, "TabSheet1");
  EXPECT_TRUE(f.FlashNormalizeRadio.Checked);
  EXPECT_FALSE(f.FlashShuffleRadio.Checked);
  EXPECT_EQ(f.FlashSizeCb.Items[f.FlashSizeCb.ItemIndex], "Fullscreen");
  EXPECT_EQ(f.FlashQualityCb.Items[f.FlashQualityCb.ItemIndex], "High");
  EXPECT_EQ(f.FlashColorCb.Items[f.FlashColorCb.ItemIndex], "Black");
  EXPECT_EQ(f.FlashColorCb.Value, 0);
  EXPECT_EQ(f.FlashDownloadTimeSpin.Value, 20);
  EXPECT_EQ(f.FlashDownloadTimeSpin.Caption, "20");
  EXPECT_FALSE(f.FlashMuteCheck.Checked);
  EXPECT_FALSE(f.MouseMoveCheck.Checked);
  EXPECT_TRUE(f.MousePressCheck.Checked);
  EXPECT_TRUE(f.KeyboardCheck.Checked);
  for (const TControl* box : {&f.MouseMoveCheck, &f.MousePressCheck, &f.KeyboardCheck}) {
    EXPECT_TRUE(box->Enabled) << box->Name;
  }
  EXPECT_TRUE(f.TabSheet1.TabVisible && f.TabSheet4.TabVisible && f.TabSheet2.TabVisible);
  EXPECT_TRUE(f.Memo1.Items.empty());
  EXPECT_TRUE(f.CaptionLabel.Visible);
  EXPECT_TRUE(f._Texttavoly.Visible);
  EXPECT_TRUE(f._TextWebsite.Visible);
  EXPECT_EQ(f._TextWebsite.Caption, "www.maker.example");
  EXPECT_EQ(f._TextWebsite.Hint, "http://www.maker.example/");
  EXPECT_FALSE(f.flashlabel.Visible);
  EXPECT_FALSE(f.FlashDownloadTimeSpin.Visible);
  // The host is asked for one hint pause, of 100, while the dialog is shown.
  EXPECT_EQ(host.hintPauses, std::vector<int32_t>{100});
  EXPECT_EQ(host.closes, 0);
}

struct ListCase {
  const char* line;
  int32_t sizeIndex;
  int32_t qualityIndex;
};

// The rows imply three size entries and four quality entries. Size 2 and quality 3 are the last
// valid indexes, so 3 and 4 show no choice (-1), as does -1 itself. Text that is not a number
// shows index 0.
TEST_F(ConfigFormTest, SizeAndQualityOutsideTheListsShowNoChoice) {
  const ListCase cases[] = {
      {"FlashSize=2\r\nFlashQuality=3", 2, 3},
      {"FlashSize=3\r\nFlashQuality=4", -1, -1},
      {"FlashSize=-1\r\nFlashQuality=-1", -1, -1},
      {"FlashSize=abc\r\nFlashQuality=0", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Show(c.line);
    EXPECT_EQ(form->FlashSizeCb.ItemIndex, c.sizeIndex);
    EXPECT_EQ(form->FlashQualityCb.ItemIndex, c.qualityIndex);
  }
}

struct ColorCase {
  const char* line;
  const char* shown;
  int32_t value;
};

// Only a value equal to one of the sixteen listed colors is shown. A $ hex value is read like a
// decimal one. 0x123456 and -1 both fall back to Black with value 0.
TEST_F(ConfigFormTest, OnlyStandardColorsAreShown) {
  const ColorCase cases[] = {
      {"FlashColor=255", "Red", 255},
      {"FlashColor=$808080", "Gray", 0x808080},
      {"FlashColor=16777215", "White", 0xFFFFFF},
      {"FlashColor=1193046", "Black", 0},  // 0x123456: none of the sixteen
      {"FlashColor=-1", "Black", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Show(c.line);
    EXPECT_EQ(form->FlashColorCb.Items[form->FlashColorCb.ItemIndex], c.shown);
    EXPECT_EQ(form->FlashColorCb.Value, c.value);
  }
}

// Loaded values are clamped to 1..10000: 0 and -40 become 1, 20000 becomes 10000, and the caption
// follows the clamped value.
TEST_F(ConfigFormTest, DownloadTimeIsPulledIntoItsRange) {
  const std::pair<const char*, int32_t> cases[] = {
      {"FlashDownloadTime=0", 1},         {"FlashDownloadTime=-40", 1},
      {"FlashDownloadTime=20000", 10000}, {"FlashDownloadTime=10000", 10000},
      {"FlashDownloadTime=35", 35},
  };
  for (const auto& [line, value] : cases) {
    SCOPED_TRACE(line);
    Show(line);
    EXPECT_EQ(form->FlashDownloadTimeSpin.Value, value);
    EXPECT_EQ(form->FlashDownloadTimeSpin.Caption, std::to_string(value));
  }
}

TEST_F(ConfigFormTest, DownloadTimeShowsOnlyForWebMovies) {
  const std::pair<TStringList, bool> cases[] = {
      {{}, false},
      {{"C:\\Movies\\a.swf", "/home/me/b.swf"}, false},
      {{"C:\\Movies\\a.swf", "http://example.com/b.swf"}, true},
      {{"HTTP://EXAMPLE.COM/B.SWF"}, true},
      {{"https://example.com/b.swf"}, false},  // the test is for "http://" only
  };
  for (const auto& [list, visible] : cases) {
    SCOPED_TRACE(list.empty() ? "(empty)" : list.back());
    Show("", list);
    EXPECT_EQ(form->flashlabel.Visible, visible);
    EXPECT_EQ(form->FlashDownloadTimeSpin.Visible, visible);
  }
}

struct ExitCase {
  const char* lines;
  bool enabled;
};

// Either ShowCursor or OnlyEscKeyExit greys the mouse-move, mouse-press and keyboard boxes, which
// keep their checks, while the two option boxes stay usable.
TEST_F(ConfigFormTest, CursorOrEscapeOptionGreysTheOtherExitBoxes) {
  const ExitCase cases[] = {
      {"MouseMove=1\r\nShowCursor=0\r\nOnlyEscKeyExit=0", true},
      {"MouseMove=1\r\nShowCursor=1\r\nOnlyEscKeyExit=0", false},
      {"MouseMove=1\r\nShowCursor=0\r\nOnlyEscKeyExit=1", false},
      {"MouseMove=1\r\nShowCursor=1\r\nOnlyEscKeyExit=1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    Show(c.lines);
    const auto& f = *form;
    for (const TControl* box : {&f.MouseMoveCheck, &f.MousePressCheck, &f.KeyboardCheck}) {
      EXPECT_EQ(box->Enabled, c.enabled) << box->Name;
      EXPECT_TRUE(box->Checked) << box->Name << " keeps its mark";
    }
    EXPECT_TRUE(f.ShowCursorCheck.Enabled);
    EXPECT_TRUE(f.EscKeyCheck.Enabled);
  }
}

// The three boxes come back only when both options are cleared: after Esc is unchecked, the
// still-checked cursor option keeps them grey.
TEST_F(ConfigFormTest, TogglingTheOptionsGreysAndEnablesAgain) {
  Show();
  auto& f = *form;
  f.CheckChanged(f.EscKeyCheck, true);
  EXPECT_FALSE(f.MouseMoveCheck.Enabled);
  EXPECT_FALSE(f.KeyboardCheck.Enabled);
  f.CheckChanged(f.ShowCursorCheck, true);
  f.CheckChanged(f.EscKeyCheck, false);
  EXPECT_FALSE(f.MousePressCheck.Enabled);
  f.CheckChanged(f.ShowCursorCheck, false);
  EXPECT_TRUE(f.MouseMoveCheck.Enabled);
  EXPECT_TRUE(f.MousePressCheck.Enabled);
  EXPECT_TRUE(f.KeyboardCheck.Enabled);
  EXPECT_TRUE(f.MousePressCheck.Checked);
}

TEST_F(ConfigFormTest, NoUserSettingWithoutReadmeShowsNoTab) {
  // nullptr stands for no read-me file at all and the empty string for an empty one; both rows
  // must hide every tab.
  for (const char* readme : {static_cast<const char*>(nullptr), ""}) {
    SCOPED_TRACE(readme ? "empty read-me" : "no read-me");
    // A fresh file system for each row, so the first row's read-me is gone in the second.
    files = MemoryFileSystem();
    if (readme) files.AddFile(kReadme, readme);
    Show("NoUserSetting=1");
    EXPECT_FALSE(form->TabSheet1.TabVisible);
    EXPECT_FALSE(form->TabSheet4.TabVisible);
    EXPECT_FALSE(form->TabSheet2.TabVisible);
    // The read-me page stays the active one even with its tab hidden.
    EXPECT_EQ(form->PageControl1.ActivePage, "TabSheet2");
    EXPECT_TRUE(form->Memo1.Items.empty());
  }
}

TEST_F(ConfigFormTest, NoUserSettingWithReadmeShowsOnlyTheReadme) {
  files.AddFile(kReadme, "Welcome\r\n\r\nEnjoy.\nBye");
  Show("NoUserSetting=1");
  EXPECT_FALSE(form->TabSheet1.TabVisible);
  EXPECT_FALSE(form->TabSheet4.TabVisible);
  EXPECT_TRUE(form->TabSheet2.TabVisible);
  EXPECT_EQ(form->PageControl1.ActivePage, "TabSheet2");
  // Lines are split at both CRLF and a bare LF, and the empty line between them is kept.
  EXPECT_EQ(form->Memo1.Items, (std::vector<std::string>{"Welcome", "", "Enjoy.", "Bye"}));
  // Selecting a hidden tab leaves the active page unchanged.
  form->PageSelected("TabSheet1");  // its tab is hidden: nothing to click
  EXPECT_EQ(form->PageControl1.ActivePage, "TabSheet2");
}

TEST_F(ConfigFormTest, ReadmeShowsWithTheOptions) {
  files.AddFile(kReadme, "Read me\n");
  Show();
  EXPECT_EQ(form->Memo1.Items, std::vector<std::string>{"Read me"});
  // With the options shown, the first page is active, and the read-me tab can still be picked.
  EXPECT_EQ(form->PageControl1.ActivePage, "TabSheet1");
  form->PageSelected("TabSheet2");
  EXPECT_EQ(form->PageControl1.ActivePage, "TabSheet2");
}

struct MakerCase {
  const char* lines;
  bool makerTexts;
  bool captionLabel;
};

// HideTavolyText hides both maker texts and the caption label; resell hides only the maker texts.
TEST_F(ConfigFormTest, MakerTextsHideForHideTavolyTextAndResell) {
  const MakerCase cases[] = {
      {"", true, true},
      {"HideTavolyText=1", false, false},
      {"resell=1", false, true},
      {"HideTavolyText=1\r\nresell=1", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    Show(c.lines);
    EXPECT_EQ(form->_Texttavoly.Visible, c.makerTexts);
    EXPECT_EQ(form->_TextWebsite.Visible, c.makerTexts);
    EXPECT_EQ(form->CaptionLabel.Visible, c.captionLabel);
  }
}

// ScrName feeds both the window caption, after its fixed prefix, and the title label.
TEST_F(ConfigFormTest, SaverNameGoesIntoCaptionAndTitle) {
  Show("ScrName=Sunset Beach");
  EXPECT_EQ(form->Caption, "Flash Saver Setting - Sunset Beach");
  EXPECT_EQ(form->title_label.Caption, "Sunset Beach");
}

}  // namespace
}  // namespace saver::testing
