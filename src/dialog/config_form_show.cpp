// FormShow: fills the dialog from the settings.
#include <string>

#include "dialog/color_picker.h"
#include "dialog/config_form.h"
#include "dialog/spin_field.h"
#include "settings/file_helpers.h"

namespace saver {
namespace {

void SelectIndex(TControl& list, int32_t index) {
  const bool inRange = index >= 0 && index < static_cast<int32_t>(list.Items.size());
  list.ItemIndex = inRange ? index : -1;
}

// The lines of a text file, split at CR LF, LF or CR; a final line break adds no line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(std::move(line));
    line.clear();
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::string JoinLines(const TStringList& list) {
  std::string text;
  for (const auto& entry : list) text += entry + "\r\n";
  return text;
}

}  // namespace

void TDistributeConfigForm::FormShow() {
  PageControl1.ActivePage = TabSheet1.Name;
  AuthorLabel.Caption = setting_.Author;
  WebsiteLabel.Caption = setting_.Website;
  Caption = Caption + " - " + setting_.ScrName;
  title_label.Caption = setting_.ScrName;
  LoadReadme();

  CheckChanged(FlashShuffleRadio, setting_.FlashRandom);
  CheckChanged(FlashNormalizeRadio, !setting_.FlashRandom);
  SelectIndex(FlashSizeCb, setting_.FlashSize);
  SelectIndex(FlashQualityCb, setting_.FlashQuality);
  SetColorPickerValue(FlashColorCb, setting_.FlashColor);
  FlashDownloadTimeSpin.Value = ClampSpinValue(setting_.FlashDownloadTime, 1, 10000);
  FlashDownloadTimeSpin.Caption = std::to_string(FlashDownloadTimeSpin.Value);

  FlashMuteCheck.Checked = setting_.FlashMute;
  // Each change of an exit box runs the enable rule, as when the user clicks it.
  CheckChanged(MouseMoveCheck, setting_.MouseMove);
  CheckChanged(MousePressCheck, setting_.MousePress);
  CheckChanged(KeyboardCheck, setting_.KeyboardPress);
  CheckChanged(ShowCursorCheck, setting_.ShowCursorOption);
  CheckChanged(EscKeyCheck, setting_.OnlyEscKeyExit);
  ShowCursorCheckClick();

  ApplyMakerTexts();
  ApplyNoUserSetting();
  host_.SetHintPause(100);
  CaptionLabel.Visible = !setting_.HideTavolyText;
  ApplyLinks();
  ApplyDownloadTimeVisibility();
}

void TDistributeConfigForm::LoadReadme() {
  const std::string path = location_.LibraryFolder + "readme.txt";
  if (files_.Probe(path) != PathKind::File) return;
  // A read-me that exists but cannot be read leaves the page empty, like a missing one.
  if (const auto text = files_.ReadFile(path)) Memo1.Items = SplitLines(*text);
}

void TDistributeConfigForm::ApplyMakerTexts() {
  const bool show = !setting_.HideTavolyText && !setting_.Resell;
  _Texttavoly.Visible = show;
  _TextWebsite.Visible = show;
}

void TDistributeConfigForm::ApplyNoUserSetting() {
  if (!setting_.NoUserSetting) return;
  TabSheet1.TabVisible = false;
  TabSheet4.TabVisible = false;
  if (Memo1.Items.empty()) TabSheet2.TabVisible = false;
  PageControl1.ActivePage = TabSheet2.Name;
}

void TDistributeConfigForm::ApplyLinks() {
  WebsiteLabel.Hint = WebsiteLabel.Caption;
  if (PosText("http://", WebsiteLabel.Caption) == 1) {
    WebsiteLabel.Caption = WebsiteLabel.Caption.substr(7, 100);
  }
  const bool hasMail = !setting_.ScrEmail.empty();
  const bool hasWebsite = !setting_.Website.empty();
  if (hasMail && hasWebsite) {
    AuthorLabel.Font = WebsiteLabel.Font;
    AuthorLabel.Cursor = WebsiteLabel.Cursor;
    AuthorLabel.IsLink = true;
    AuthorLabel.ShowHint = true;
    AuthorLabel.Hint = "mailto:" + setting_.ScrEmail;
  } else if (hasMail) {
    WebsiteLabel.Hint = "mailto:" + setting_.ScrEmail;
    WebsiteLabel.Caption = setting_.ScrEmail;
  } else if (!hasWebsite) {
    AuthorLabel.Top = WebsiteLabel.Top;
  }
}

void TDistributeConfigForm::ApplyDownloadTimeVisibility() {
  const bool webMovies = PosText("http://", JoinLines(setting_.FlashList)) != 0;
  flashlabel.Visible = webMovies;
  FlashDownloadTimeSpin.Visible = webMovies;
}

}  // namespace saver
