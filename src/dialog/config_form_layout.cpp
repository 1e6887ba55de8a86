// The dialog's controls as designed, before FormShow fills them.
#include <string>

#include "dialog/color_picker.h"
#include "dialog/config_form.h"

namespace saver {
namespace {

// Greys for flat borders and list borders, plus the two link colors. Only the layout below uses
// them.
constexpr TColor kFlatBorder = RGBColor(143, 143, 143);
constexpr TColor kListBorder = RGBColor(150, 150, 150);
constexpr TColor kLinkBlue = RGBColor(55, 55, 255);
constexpr TColor kMakerGrey = RGBColor(128, 128, 128);

// Sets only the given position, size, parent name and caption. Every other field keeps the
// TControl default, and an empty parent marks a top-level control.
TControl Make(std::string name, TControlKind kind, std::string parent, int32_t left, int32_t top,
              int32_t width, int32_t height, std::string caption = {}) {
  TControl control;
  control.Name = std::move(name);
  control.Kind = kind;
  control.Parent = std::move(parent);
  control.Left = left;
  control.Top = top;
  control.Width = width;
  control.Height = height;
  control.Caption = std::move(caption);
  return control;
}

// A label sized to its text.
TControl MakeLabel(std::string name, std::string parent, int32_t left, int32_t top,
                   std::string caption) {
  // Width and height start at zero; AutoSize marks the label to be sized from its caption.
  TControl label = Make(std::move(name), TControlKind::Label, std::move(parent), left, top, 0, 0,
                        std::move(caption));
  label.AutoSize = true;
  return label;
}

// Flat controls add the common grey border and a tab order among their siblings.
TControl MakeFlat(std::string name, TControlKind kind, std::string parent, int32_t left,
                  int32_t top, int32_t width, int32_t height, std::string caption,
                  int32_t tabOrder) {
  TControl control =
      Make(std::move(name), kind, std::move(parent), left, top, width, height, std::move(caption));
  control.BorderColor = kFlatBorder;
  control.TabOrder = tabOrder;
  return control;
}

// Every list sits in FlatGroupBox10 at left 118, 100 by 21. Its border is then set to the list
// grey in place of MakeFlat's.
TControl MakeList(std::string name, int32_t top, std::vector<std::string> items, int32_t tabOrder) {
  TControl list = MakeFlat(std::move(name), TControlKind::ComboBox, "FlatGroupBox10", 118, top, 100,
                           21, {}, tabOrder);
  list.Items = std::move(items);
  list.Color = clWhite;
  list.BorderColor = kListBorder;
  return list;
}

TFont LinkFont(TColor color) {
  TFont font;
  font.Height = 12;
  font.Color = color;
  font.Underline = true;
  return font;
}

}  // namespace

TDistributeConfigForm::TDistributeConfigForm(TSaverSetting& setting, TLocation& location,
                                             IFileSystem& files, IDialogHost& host, IShell& shell,
                                             TMakerInfo maker)
    : setting_(setting),
      location_(location),
      files_(files),
      host_(host),
      shell_(shell),
      maker_(std::move(maker)) {
  CreateSurface();
  CreateOptionsPage();
  CreateExitPage();
}

void TDistributeConfigForm::CreateSurface() {
  // The picture covers the whole client area, 442 by 342 as in ClientWidth and ClientHeight. It is
  // first in the stack, and the drag handlers are attached to it.
  Image1 = Make("Image1", TControlKind::Picture, "", 0, 0, 442, 342);

  Shape1 = Make("Shape1", TControlKind::Shape, "", 30, 33, 396, 51);
  Shape1.BorderColor = clBlack;
  Shape1.Color = clWhite;
  Shape1.Brush = TBrushStyle::VerticalHatch;

  AuthorLabel = Make("AuthorLabel", TControlKind::Label, "", 272, 48, 144, 13);
  AuthorLabel.Alignment = TAlignment::RightJustify;
  AuthorLabel.Transparent = true;

  WebsiteLabel = Make("WebsiteLabel", TControlKind::Label, "", 140, 63, 276, 13);
  WebsiteLabel.Alignment = TAlignment::RightJustify;
  WebsiteLabel.Transparent = true;
  WebsiteLabel.Cursor = TCursor::HandPoint;
  WebsiteLabel.Font = LinkFont(kLinkBlue);
  WebsiteLabel.IsLink = true;
  WebsiteLabel.ShowHint = true;

  // The caption is left empty here.
  title_label = MakeLabel("title_label", "", 40, 36, {});
  title_label.Width = 228;
  title_label.Height = 26;
  title_label.Transparent = true;
  title_label.Font.Name = "Comic Sans MS";
  title_label.Font.Height = 19;

  CaptionLabel = MakeLabel("CaptionLabel", "", 44, 8, "Tavoly Flash Screensaver Properties");
  CaptionLabel.Transparent = true;

  _Texttavoly = MakeLabel("_Texttavoly", "", 41, 308, "- Powered by");
  _Texttavoly.ParentColor = true;
  _Texttavoly.Font.Color = kMakerGrey;

  // The shown text is the address without a scheme, while the Hint carries it with one. The click
  // handler opens the Hint, so what is shown and what is opened differ.
  _TextWebsite = MakeLabel("_TextWebsite", "", 106, 308, AddressWithoutScheme(maker_.Address));
  _TextWebsite.Transparent = true;
  _TextWebsite.Cursor = TCursor::HandPoint;
  _TextWebsite.Font = LinkFont(kMakerGrey);
  _TextWebsite.Hint = AddressWithScheme(maker_.Address);
  _TextWebsite.ShowHint = true;
  _TextWebsite.IsLink = true;

  // ActivePage holds a page name, which PageSelected compares against the tab sheets' names.
  PageControl1 = Make("PageControl1", TControlKind::PageControl, "", 29, 95, 397, 201);
  PageControl1.TabOrder = 0;
  PageControl1.ActivePage = "TabSheet1";
  // The tab sheets get zero rectangles; AlignClient below marks each to fill the page control.
  TabSheet1 = Make("TabSheet1", TControlKind::TabSheet, "PageControl1", 0, 0, 0, 0, "Options");
  TabSheet4 =
      Make("TabSheet4", TControlKind::TabSheet, "PageControl1", 0, 0, 0, 0, "Exit Conditions");
  TabSheet2 = Make("TabSheet2", TControlKind::TabSheet, "PageControl1", 0, 0, 0, 0, "Readme");
  for (TControl* page : {&TabSheet1, &TabSheet4, &TabSheet2}) page->AlignClient = true;

  _BtnOK = Make("_BtnOK", TControlKind::Button, "", 265, 305, 73, 25, "&OK");
  _BtnOK.TabOrder = 1;
  _BtnOK.IsDefault = true;
  Button1 = Make("Button1", TControlKind::Button, "", 349, 305, 73, 25, "&Cancel");
  Button1.TabOrder = 2;

  Memo1 = Make("Memo1", TControlKind::Memo, "TabSheet2", 0, 0, 0, 0);
  Memo1.AlignClient = true;
  Memo1.ReadOnly = true;
  Memo1.WordWrap = true;
  Memo1.ParentColor = true;
  Memo1.TabOrder = 0;
}

void TDistributeConfigForm::CreateOptionsPage() {
  FlatGroupBox10 = MakeFlat("FlatGroupBox10", TControlKind::GroupBox, "TabSheet1", 17, 15, 244, 98,
                            "Flash Options", 0);
  Label17 = MakeLabel("Label17", "FlatGroupBox10", 18, 24, "Flash Size:");
  // StoreControls saves this list's index as FlashSize: 0 Fullscreen, 1 the fit entry, 2 Original.
  // Reordering the items changes what saved files mean.
  FlashSizeCb = MakeList("FlashSizeCb", 20, {"Fullscreen", "Extact Fit", "Original"}, 1);
  Label15 = MakeLabel("Label15", "FlatGroupBox10", 18, 47, "Flash Quality:");
  // The index is saved as FlashQuality, from Low 0 to Auto High 3. Tab order 0 puts this list
  // ahead of the size list.
  FlashQualityCb = MakeList("FlashQualityCb", 43, {"Low", "High", "Auto Low", "Auto High"}, 0);
  Label30 = MakeLabel("Label30", "FlatGroupBox10", 18, 70, "Background Color:");
  FlashColorCb = MakeFlat("FlashColorCb", TControlKind::ColorPicker, "FlatGroupBox10", 118, 66, 100,
                          22, {}, 2);
  // Starts with the seventeen swatches and Black selected, until FormShow fills the dialog.
  InitColorPicker(FlashColorCb);

  FlatGroupBox9 = MakeFlat("FlatGroupBox9", TControlKind::GroupBox, "TabSheet1", 275, 15, 96, 98,
                           "Play Sequence", 1);
  // Neither radio is checked in the layout. CheckChanged keeps the two exclusive once the user
  // picks one.
  FlashNormalizeRadio = MakeFlat("FlashNormalizeRadio", TControlKind::RadioButton, "FlatGroupBox9",
                                 16, 27, 73, 17, "Normalize", 0);
  FlashShuffleRadio = MakeFlat("FlashShuffleRadio", TControlKind::RadioButton, "FlatGroupBox9", 16,
                               55, 57, 17, "Shuffle", 1);

  FlashMuteCheck = MakeFlat("FlashMuteCheck", TControlKind::CheckBox, "TabSheet1", 26, 127, 87, 17,
                            "Mute Sound", 3);
  flashlabel =
      MakeLabel("flashlabel", "TabSheet1", 112, 128, "Max download waiting time (for web flash):");
  flashlabel.Font.Color = RGBColor(42, 42, 42);
  // The label and its spin edit start hidden.
  flashlabel.Visible = false;

  FlashDownloadTimeSpin = MakeFlat("FlashDownloadTimeSpin", TControlKind::SpinEdit, "TabSheet1",
                                   320, 125, 49, 20, "1", 2);
  FlashDownloadTimeSpin.ParentColor = true;
  // The range 1..10000 is the bound SpinTextChanged and SpinStep clamp to. Caption "1" matches the
  // initial Value.
  FlashDownloadTimeSpin.MinValue = 1;
  FlashDownloadTimeSpin.MaxValue = 10000;
  FlashDownloadTimeSpin.Value = 1;
  FlashDownloadTimeSpin.Visible = false;
}

void TDistributeConfigForm::CreateExitPage() {
  FlatGroupBox6 = MakeFlat("FlatGroupBox6", TControlKind::GroupBox, "TabSheet4", 18, 11, 255, 96,
                           "Saver Exit Conditions", 0);
  // The three checks that ShowCursorCheckClick enables or disables share this group box. The two
  // checks controlling them sit directly on the page.
  MouseMoveCheck = MakeFlat("MouseMoveCheck", TControlKind::CheckBox, "FlatGroupBox6", 20, 21, 181,
                            17, "Mouse Move Event", 0);
  MousePressCheck = MakeFlat("MousePressCheck", TControlKind::CheckBox, "FlatGroupBox6", 20, 45,
                             173, 17, "Mouse Button Press", 1);
  KeyboardCheck = MakeFlat("KeyboardCheck", TControlKind::CheckBox, "FlatGroupBox6", 20, 69, 173,
                           17, "Keyboard Button Press", 2);
  ShowCursorCheck = MakeFlat("ShowCursorCheck", TControlKind::CheckBox, "TabSheet4", 30, 115, 257,
                             17, "Show mouse cursor && Ignore mouse events", 1);
  EscKeyCheck = MakeFlat("EscKeyCheck", TControlKind::CheckBox, "TabSheet4", 30, 136, 257, 17,
                         "Exit only when press ESC key ", 2);
}

// Copies the form-level window fields into the value the platform receives.
TFormWindow TDistributeConfigForm::Window() const {
  TFormWindow window;
  window.Caption = Caption;
  window.ClientWidth = ClientWidth;
  window.ClientHeight = ClientHeight;
  window.Font = Font;
  window.Color = Color;
  return window;
}

// Parents come before their children, and siblings run bottom to top. A control missing from this
// list is never returned by FindControl.
std::vector<TControl*> TDistributeConfigForm::Controls() {
  return {&Image1,
          &Shape1,
          &AuthorLabel,
          &WebsiteLabel,
          &title_label,
          &CaptionLabel,
          &_Texttavoly,
          &_TextWebsite,
          &PageControl1,
          &TabSheet1,
          &TabSheet4,
          &TabSheet2,
          &FlatGroupBox10,
          &Label17,
          &FlashSizeCb,
          &Label15,
          &FlashQualityCb,
          &Label30,
          &FlashColorCb,
          &FlatGroupBox9,
          &FlashNormalizeRadio,
          &FlashShuffleRadio,
          &FlashMuteCheck,
          &flashlabel,
          &FlashDownloadTimeSpin,
          &FlatGroupBox6,
          &MouseMoveCheck,
          &MousePressCheck,
          &KeyboardCheck,
          &ShowCursorCheck,
          &EscKeyCheck,
          &Memo1,
          &_BtnOK,
          &Button1};
}

// A linear search by name over a freshly built list. The first match wins, and an unknown name
// gives nullptr.
TControl* TDistributeConfigForm::FindControl(const std::string& name) {
  for (TControl* control : Controls()) {
    if (control->Name == name) return control;
  }
  return nullptr;
}

}  // namespace saver
