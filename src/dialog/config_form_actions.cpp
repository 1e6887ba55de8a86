// The dialog's handlers after showing: the enable rule, OK and Cancel, links, dragging, and
// the user's changes to the controls.
#include <string>

#include "dialog/color_picker.h"
#include "dialog/config_form.h"
#include "dialog/link_target.h"
#include "dialog/spin_field.h"
#include "settings/settings_io.h"

namespace saver {

void TDistributeConfigForm::ShowCursorCheckClick() {
  // The three exit checks are enabled only while both ShowCursorCheck and EscKeyCheck are
  // unchecked. Ticking either one disables all three but leaves their Checked states as they were.
  const bool enabled = !ShowCursorCheck.Checked && !EscKeyCheck.Checked;
  MouseMoveCheck.Enabled = enabled;
  MousePressCheck.Enabled = MouseMoveCheck.Enabled;
  KeyboardCheck.Enabled = MouseMoveCheck.Enabled;
}

// Copies control state into setting_. FlashSize and FlashQuality take list indices, so item order
// in the layout decides the stored numbers. FlashRandom comes from the Shuffle radio alone.
void TDistributeConfigForm::StoreControls() {
  setting_.MouseMove = MouseMoveCheck.Checked;
  setting_.MousePress = MousePressCheck.Checked;
  setting_.KeyboardPress = KeyboardCheck.Checked;
  setting_.ShowCursorOption = ShowCursorCheck.Checked;
  setting_.OnlyEscKeyExit = EscKeyCheck.Checked;
  setting_.FlashRandom = FlashShuffleRadio.Checked;
  setting_.FlashSize = FlashSizeCb.ItemIndex;
  setting_.FlashQuality = FlashQualityCb.ItemIndex;
  setting_.FlashColor = FlashColorCb.Value;
  setting_.FlashDownloadTime = FlashDownloadTimeSpin.Value;
  setting_.FlashMute = FlashMuteCheck.Checked;
}

void TDistributeConfigForm::_BtnOKClick() {
  StoreControls();
  // setting_ has already been overwritten from the controls before the save. A failed save
  // therefore leaves the in-memory setting changed while the dialog stays open.
  if (const auto failure = SaveSettings(location_, setting_)) {
    // The user's changes would be lost without a word: say so and stay open.
    host_.ShowErrorBox("The settings could not be saved to the file\n" +
                           location_.SettingsFileName + "\n\n" + *failure,
                       "Error");
    return;
  }
  host_.Close();
}

void TDistributeConfigForm::Button1Click() {
  host_.Close();
}

void TDistributeConfigForm::_TextWebsiteClick(const TControl& sender) {
  // A link opens only if SafeLinkTarget yields a target from the Hint. Otherwise the click does
  // nothing.
  if (const auto target = SafeLinkTarget(sender.Hint)) shell_.ShellOpen(*target);
}

void TDistributeConfigForm::Image1MouseDown(int32_t x, int32_t y) {
  dragging_ = true;
  dragX_ = x;
  dragY_ = y;
}

void TDistributeConfigForm::Image1MouseMove(int32_t x, int32_t y) {
  // Example: pressed at (10,5) and now at (14,7), the window moves 4 right and 2 down.
  if (!dragging_) return;
  // The picture moves with the window, so the pressed point stays under the pointer.
  host_.MoveWindow(host_.WindowLeft() + x - dragX_, host_.WindowTop() + y - dragY_);
}

void TDistributeConfigForm::Image1MouseUp() {
  dragging_ = false;
}

void TDistributeConfigForm::Click(TControl& control) {
  // Disabled or hidden controls swallow clicks, so a disabled button's handler never runs.
  if (!control.Enabled || !control.Visible) return;
  if (&control == &_BtnOK) {
    _BtnOKClick();
  } else if (&control == &Button1) {
    Button1Click();
  } else if (control.IsLink) {
    _TextWebsiteClick(control);
  }
}

bool TDistributeConfigForm::IsExitCheck(const TControl& control) const {
  return &control == &MouseMoveCheck || &control == &MousePressCheck ||
         &control == &KeyboardCheck || &control == &ShowCursorCheck || &control == &EscKeyCheck;
}

void TDistributeConfigForm::CheckChanged(TControl& control, bool checked) {
  // Repeating the current state returns early. Unchecking a radio never checks the other, so both
  // can end up unchecked.
  if (control.Checked == checked) return;
  control.Checked = checked;
  if (&control == &FlashShuffleRadio && checked) FlashNormalizeRadio.Checked = false;
  if (&control == &FlashNormalizeRadio && checked) FlashShuffleRadio.Checked = false;
  if (IsExitCheck(control)) ShowCursorCheckClick();
}

void TDistributeConfigForm::ItemSelected(TControl& control, int32_t index) {
  if (&control == &FlashColorCb) {
    SelectColorPickerItem(FlashColorCb, index, host_);
  } else if (index >= -1 && index < static_cast<int32_t>(control.Items.size())) {
    control.ItemIndex = index;
  }
}

void TDistributeConfigForm::SpinTextChanged(TControl& spin, const std::string& text) {
  spin.Caption = text;
  // Caption keeps the raw typed text while Value is bounded to MinValue..MaxValue. The two agree
  // again after SpinEditExit.
  spin.Value = SpinValueFromText(text, spin.MinValue, spin.MaxValue);
}

void TDistributeConfigForm::SpinStep(TControl& spin, int32_t delta) {
  // Widening to int64 keeps Value + delta from overflowing int32 before the clamp.
  spin.Value =
      ClampSpinValue(static_cast<int64_t>(spin.Value) + delta, spin.MinValue, spin.MaxValue);
  spin.Caption = std::to_string(spin.Value);
}

void TDistributeConfigForm::SpinEditExit(TControl& spin) {
  spin.Caption = std::to_string(spin.Value);
}

void TDistributeConfigForm::PageSelected(const std::string& pageName) {
  for (const TControl* page : {&TabSheet1, &TabSheet4, &TabSheet2}) {
    // Unknown names and pages with TabVisible false leave the active page unchanged.
    if (page->Name == pageName && page->TabVisible) PageControl1.ActivePage = pageName;
  }
}

}  // namespace saver
