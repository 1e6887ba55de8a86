#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dialog/maker.h"
#include "platform/control_model.h"
#include "platform/dialog_host.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "settings/location.h"
#include "settings/saver_setting.h"

namespace saver {

// The settings dialog: every control with what it shows, and the handlers that fill it,
// apply the enable rule, store and save, open links and drag the window. A platform draws
// the controls as they stand after each call and reports the user's actions to it.
class TDistributeConfigForm final : public IDialogForm {
 public:
  TDistributeConfigForm(TSaverSetting& setting, TLocation& location, IFileSystem& files,
                        IDialogHost& host, IShell& shell, TMakerInfo maker = BuiltInMaker());
  TDistributeConfigForm(const TDistributeConfigForm&) = delete;
  TDistributeConfigForm& operator=(const TDistributeConfigForm&) = delete;

  // The window: borderless, ClientWidth x ClientHeight, centred on the desktop when shown.
  std::string Caption = "Flash Saver Setting";
  int32_t ClientWidth = 442;
  int32_t ClientHeight = 342;
  TFont Font;
  TColor Color = clBtnFace;

  // Surface, bottom to top.
  TControl Image1, Shape1, AuthorLabel, WebsiteLabel, title_label, CaptionLabel, _Texttavoly,
      _TextWebsite, PageControl1, _BtnOK, Button1;
  // The pages of PageControl1, in tab order.
  TControl TabSheet1, TabSheet4, TabSheet2;
  // Page "Options".
  TControl FlatGroupBox10, Label17, FlashSizeCb, Label15, FlashQualityCb, Label30, FlashColorCb,
      FlatGroupBox9, FlashNormalizeRadio, FlashShuffleRadio, FlashMuteCheck, flashlabel,
      FlashDownloadTimeSpin;
  // Page "Exit Conditions".
  TControl FlatGroupBox6, MouseMoveCheck, MousePressCheck, KeyboardCheck, ShowCursorCheck,
      EscKeyCheck;
  // Page "Readme".
  TControl Memo1;

  // Every control, parents before their children, and among siblings bottom to top.
  std::vector<TControl*> Controls() override;
  TControl* FindControl(const std::string& name);

  TFormWindow Window() const override;

  // Handlers named by the system.
  void FormShow() override;
  void ShowCursorCheckClick();
  void _BtnOKClick();
  void Button1Click();
  void _TextWebsiteClick(const TControl& sender);
  void Image1MouseDown(int32_t x, int32_t y) override;
  void Image1MouseMove(int32_t x, int32_t y) override;
  void Image1MouseUp() override;

  // User actions the platform reports.
  void Click(TControl& control) override;                        // buttons and link labels
  void CheckChanged(TControl& control, bool checked) override;   // check and radio boxes
  void ItemSelected(TControl& control, int32_t index) override;  // lists, color picker
  void SpinTextChanged(TControl& spin, const std::string& text) override;
  void SpinStep(TControl& spin, int32_t delta) override;    // up (+1) and down (-1) buttons
  void SpinEditExit(TControl& spin) override;               // focus left: the text shows the value
  void PageSelected(const std::string& pageName) override;  // a tab was clicked

 private:
  void CreateSurface();
  void CreateOptionsPage();
  void CreateExitPage();
  void LoadReadme();
  void ApplyMakerTexts();
  void ApplyNoUserSetting();
  void ApplyLinks();
  void ApplyDownloadTimeVisibility();
  void StoreControls();
  bool IsExitCheck(const TControl& control) const;

  TSaverSetting& setting_;
  TLocation& location_;
  IFileSystem& files_;
  IDialogHost& host_;
  IShell& shell_;
  TMakerInfo maker_;

  // The drag state of the skin picture.
  bool dragging_ = false;
  int32_t dragX_ = 0;
  int32_t dragY_ = 0;
};

}  // namespace saver
