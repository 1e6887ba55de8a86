/*
 * Keeps a color picker's Items, ItemColors, ItemIndex and Value in step. InitColorPicker fills
 * seventeen parallel entries, with Custom at kCustomColorIndex. SetColorPickerValue selects an
 * entry by its color. SelectColorPickerItem turns a user's pick into a color, asking the host's
 * color dialog for the Custom entry.
 */
#include "dialog/color_picker.h"

#include <array>
#include <string_view>

#include "platform/dialog_host.h"

namespace saver {
namespace {

struct NamedColor {
  std::string_view name;
  TColor color;
};

constexpr std::array<NamedColor, 16> kStandardColors{{
    {"Black", RGBColor(0, 0, 0)},
    {"Maroon", RGBColor(128, 0, 0)},
    {"Green", RGBColor(0, 128, 0)},
    {"Olive", RGBColor(128, 128, 0)},
    {"Navy", RGBColor(0, 0, 128)},
    {"Purple", RGBColor(128, 0, 128)},
    {"Teal", RGBColor(0, 128, 128)},
    {"Gray", RGBColor(128, 128, 128)},
    {"Silver", RGBColor(192, 192, 192)},
    {"Red", RGBColor(255, 0, 0)},
    {"Lime", RGBColor(0, 255, 0)},
    {"Yellow", RGBColor(255, 255, 0)},
    {"Blue", RGBColor(0, 0, 255)},
    {"Fuchsia", RGBColor(255, 0, 255)},
    {"Aqua", RGBColor(0, 255, 255)},
    {"White", RGBColor(255, 255, 255)},
}};

}  // namespace

void InitColorPicker(TControl& picker) {
  picker.Items.clear();
  picker.ItemColors.clear();
  for (const auto& entry : kStandardColors) {
    picker.Items.emplace_back(entry.name);
    picker.ItemColors.push_back(entry.color);
  }
  picker.Items.emplace_back("Custom");
  picker.ItemColors.push_back(clBlack);
  picker.ItemIndex = 0;
  picker.Value = clBlack;
}

void SetColorPickerValue(TControl& picker, TColor value) {
  // The search is linear and the first match wins. The Custom swatch starts black, the same as
  // Black at index 0, so black always selects index 0 and never Custom.
  for (std::size_t i = 0; i < picker.ItemColors.size(); ++i) {
    if (picker.ItemColors[i] == value) {
      picker.ItemIndex = static_cast<int32_t>(i);
      picker.Value = value;
      return;
    }
  }
}

void SelectColorPickerItem(TControl& picker, int32_t index, IDialogHost& host) {
  // Indices outside 0..size-1 are ignored, so an index of -1 changes nothing.
  if (index < 0 || index >= static_cast<int32_t>(picker.ItemColors.size())) return;
  if (index != kCustomColorIndex) {
    SetColorPickerValue(picker, picker.ItemColors[index]);
    return;
  }
  if (const auto chosen = host.ChooseColor(picker.Value)) {
    // The chosen color is masked to its low 24 bits before it is stored. If it equals a standard
    // color, say pure red, the search below selects Red at index 9 and not Custom, though the
    // Custom swatch still changes.
    picker.ItemColors[kCustomColorIndex] = *chosen & 0x00FFFFFF;
    SetColorPickerValue(picker, picker.ItemColors[kCustomColorIndex]);
  }
}

}  // namespace saver
