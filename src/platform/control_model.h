#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace saver {

// Colors are Windows color numbers, 0x00BBGGRR. The few system colors carry the high bit,
// as in Win32's GetSysColor numbering; a platform resolves them.
using TColor = int32_t;

constexpr TColor RGBColor(int red, int green, int blue) {
  return static_cast<TColor>(red | (green << 8) | (blue << 16));
}
constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F);
constexpr TColor clWindowText = static_cast<TColor>(0x80000008);
constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clWhite = RGBColor(255, 255, 255);
constexpr TColor clNone = static_cast<TColor>(0x1FFFFFFF);  // no border drawn

enum class TControlKind {
  Picture,
  Shape,
  Label,
  PageControl,
  TabSheet,
  Button,
  GroupBox,
  ComboBox,
  ColorPicker,
  RadioButton,
  CheckBox,
  SpinEdit,
  Memo
};

enum class TAlignment { LeftJustify, RightJustify };
enum class TCursor { Default, HandPoint };
enum class TBrushStyle { Solid, Clear, VerticalHatch };

struct TFont {
  std::string Name = "MS Sans Serif";
  int32_t Height = 11;  // character height in pixels
  TColor Color = clWindowText;
  bool Bold = false;
  bool Underline = false;
};

// Everything a platform needs to draw one control. Fields that a kind does not use keep
// their defaults. Positions are in pixels of the parent's client area; the parent is named
// by Parent ("" for the window itself). A window lists its controls bottom to top.
struct TControl {
  std::string Name;
  TControlKind Kind = TControlKind::Label;
  std::string Parent;

  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  bool AutoSize = false;     // sized to its text; Width and Height are the designed size
  bool AlignClient = false;  // fills its parent

  std::string Caption;  // the text shown (label, button, box, page tab, spin field text)
  std::string Hint;
  bool ShowHint = false;
  bool Visible = true;
  bool Enabled = true;

  TFont Font;
  TColor Color = clBtnFace;     // background (a shape's fill)
  bool ParentColor = false;     // background of the parent instead of Color
  bool Transparent = false;     // a label lets what lies below show through
  TColor BorderColor = clNone;  // flat controls' border; a shape's outline
  TBrushStyle Brush = TBrushStyle::Solid;
  TAlignment Alignment = TAlignment::LeftJustify;
  bool WordWrap = false;
  TCursor Cursor = TCursor::Default;

  int32_t TabOrder = -1;   // order among the focusable children of Parent; -1 takes no focus
  bool IsDefault = false;  // the button Enter activates
  bool IsLink = false;     // a click reaches the window's link handler

  bool Checked = false;            // check box, radio button
  std::vector<std::string> Items;  // drop-down list, color picker; memo lines
  std::vector<TColor> ItemColors;  // color picker swatches, one per item
  int32_t ItemIndex = -1;          // selected item, -1 none
  int32_t Value = 0;               // spin field's number, color picker's color
  int32_t MinValue = 0;            // spin field range
  int32_t MaxValue = 0;
  bool ReadOnly = false;   // memo
  bool TabVisible = true;  // tab sheet: whether its tab shows
  std::string ActivePage;  // page control: name of the shown tab sheet
};

// A form's window as the platform creates it. Left, Top, Width and Height are the outer place
// and size (with a parent window, in its client coordinates); a form that gives its client
// size instead leaves them 0.
struct TFormWindow {
  std::string Caption;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t ClientWidth = 0;
  int32_t ClientHeight = 0;
  bool Sizeable = false;  // an ordinary sizeable frame with a title bar
  TFont Font;
  TColor Color = clBtnFace;
};

}  // namespace saver
