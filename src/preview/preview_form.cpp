/*
 * Builds the preview window's two labels, places the window over the parent's preview area, sets
 * the name label and the link's visibility when shown, and opens the maker's address when the link
 * is clicked. The platform calls FormCreate and then FormShow. FormCreate reads the host's client
 * size while Width and Height still hold their outer size, then overwrites them. FormShow reads
 * the settings and the file system given at construction. Click passes a platform click to
 * Label2Click only when the control is Label2 itself.
 */
#include "preview/preview_form.h"

#include "dialog/link_target.h"
#include "settings/file_helpers.h"

namespace saver {
namespace {

constexpr TColor kLinkGrey = RGBColor(216, 216, 216);

}  // namespace

// Only the parent handle is copied out of the startup state; setting, location, file system, host
// and shell are held by reference and must outlive the form.
TOtherPreviewForm::TOtherPreviewForm(const TStartupState& startup, const TSaverSetting& setting,
                                     TLocation& location, IFileSystem& files, IPreviewHost& host,
                                     IShell& shell, std::string moduleFileName, TMakerInfo maker)
    : parentWindow_(startup.ParentWindow),
      setting_(setting),
      location_(location),
      files_(files),
      host_(host),
      shell_(shell),
      moduleFileName_(std::move(moduleFileName)),
      maker_(std::move(maker)) {
  Label1.Name = "Label1";
  Label1.Left = 8;
  Label1.Top = 12;
  Label1.Width = 143;
  Label1.Height = 79;
  Label1.WordWrap = true;
  Label1.Transparent = true;
  Label1.Font.Bold = true;
  Label1.Font.Color = clWhite;

  Label2.Name = "Label2";
  Label2.Left = 36;
  Label2.Top = 95;
  Label2.Width = 113;
  Label2.Height = 13;
  Label2.AutoSize = true;
  Label2.Transparent = true;
  Label2.Cursor = TCursor::HandPoint;
  Label2.Font.Color = kLinkGrey;
  // Caption and hint are fixed here from the maker record; later only the visibility changes, in
  // FormShow.
  Label2.Caption = "- Powered by " + maker_.Domain;
  Label2.Hint = "Visit " + AddressWithScheme(maker_.Address);
  Label2.ShowHint = true;
  Label2.IsLink = true;
}

void TOtherPreviewForm::FormCreate() {
  // With no parent the window keeps the position and size given by its fields.
  if (parentWindow_ == 0) return;
  // The frame and title bar go above and to the left of the parent's area, and the window
  // reaches 10 pixels past its right and bottom edges, so the client area covers all of it.
  Top = host_.ClientHeight() - Height;
  Left = host_.ClientWidth() - Width;
  const TRect parent = host_.GetWindowRect(parentWindow_);
  // For example, a parent 152 wide with Left = -4 gives Width = 152 + 4 + 10 = 166.
  Width = RectWidth(parent) - Left + 10;
  Height = RectHeight(parent) - Top + 10;
}

void TOtherPreviewForm::FormShow() {
  // ResolveBaseName may refill the location's SectionKeys scratch list with the settings files
  // found for a "~" short name.
  Label1.Caption = ResolveBaseName(files_, moduleFileName_, location_.SectionKeys);
  // The link shows only when neither setting hides it.
  Label2.Visible = !setting_.HideTavolyText && !setting_.Resell;
  host_.HideTaskbarButton();
}

void TOtherPreviewForm::Label2Click() {
  // Nothing is opened when SafeLinkTarget yields no target for the address.
  if (const auto target = SafeLinkTarget(AddressWithScheme(maker_.Address))) {
    shell_.ShellOpen(*target);
  }
}

void TOtherPreviewForm::Click(TControl& control) {
  // Clicks on any other control are ignored.
  if (&control == &Label2) Label2Click();
}

TFormWindow TOtherPreviewForm::Window() const {
  TFormWindow window;
  window.Caption = Caption;
  window.Left = Left;
  window.Top = Top;
  window.Width = Width;
  window.Height = Height;
  window.Sizeable = Sizeable;
  window.Font = Font;
  window.Color = Color;
  return window;
}

}  // namespace saver
