#pragma once

#include <cstdint>

#include "platform/control_model.h"

namespace saver {

class IDialogHost;

// The flat color picker: sixteen standard colors, then "Custom" whose swatch is the color
// last chosen in the system's color dialog (black at first).
constexpr int32_t kCustomColorIndex = 16;

// Fills the items and swatches and selects "Black".
void InitColorPicker(TControl& picker);

// Selects the first entry with exactly this color, which becomes the value. A color no
// entry has changes nothing.
void SetColorPickerValue(TControl& picker, TColor value);

// The user picked an entry. "Custom" asks the system's color dialog; cancelling it leaves the
// value as it was.
void SelectColorPickerItem(TControl& picker, int32_t index, IDialogHost& host);

}  // namespace saver
