#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dialog/maker.h"
#include "platform/control_model.h"
#include "platform/file_system.h"
#include "platform/preview_host.h"
#include "platform/shell.h"
#include "settings/location.h"
#include "settings/saver_setting.h"
#include "startup/startup_state.h"

namespace saver {

// The preview: a black window with the saver's name, placed over the preview area given by
// ParentWindow, or an ordinary top-level window when that is 0. A platform creates the window
// from these fields (a child of ParentWindow when it is not 0), then calls FormCreate and
// FormShow and draws what they set.
class TOtherPreviewForm final : public IPreviewForm {
 public:
  TOtherPreviewForm(const TStartupState& startup, const TSaverSetting& setting, TLocation& location,
                    IFileSystem& files, IPreviewHost& host, IShell& shell,
                    std::string moduleFileName, TMakerInfo maker = BuiltInMaker());
  TOtherPreviewForm(const TOtherPreviewForm&) = delete;
  TOtherPreviewForm& operator=(const TOtherPreviewForm&) = delete;

  // The window, outer position and size; with a parent, in the parent's client coordinates.
  std::string Caption = "OtherPreviewForm";
  int32_t Left = 801;
  int32_t Top = 292;
  int32_t Width = 517;
  int32_t Height = 392;
  bool Sizeable = true;  // an ordinary sizeable frame with a title bar
  TFont Font;
  TColor Color = clBlack;

  TControl Label1, Label2;

  TFormWindow Window() const override;
  WindowHandle ParentWindow() const override { return parentWindow_; }
  std::vector<TControl*> Controls() override { return {&Label1, &Label2}; }

  void FormCreate() override;
  void FormShow() override;
  void Label2Click();
  void Click(TControl& control) override;

 private:
  WindowHandle parentWindow_;
  const TSaverSetting& setting_;
  TLocation& location_;
  IFileSystem& files_;
  IPreviewHost& host_;
  IShell& shell_;
  std::string moduleFileName_;
  TMakerInfo maker_;
};

}  // namespace saver
