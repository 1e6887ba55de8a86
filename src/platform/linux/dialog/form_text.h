#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/control_model.h"

namespace saver::linux_platform {

// The look of a control's text as a form description gives it.
struct TextStyle {
  std::string fontName = "MS Sans Serif";
  int pixelHeight = 11;
  bool bold = false;
  bool underline = false;
  int32_t color = -1;  // 0x00BBGGRR; -1 keeps the theme's text color
};

// The style of a control's font as the form models give it.
TextStyle StyleOf(const TFont& font);

// The nearest installed families for the Windows font names the forms use, as a Pango
// family list (the first family that exists wins).
std::string InstalledFamilies(const std::string& windowsFontName);

// 0x00BBGGRR to a GDK color. System colors (high bit set, the low byte a Win32 COLOR_
// index) resolve to the Windows 10 defaults.
GdkRGBA ColorToRgba(int32_t color);

// "&OK" to "_OK", "&&" to "&": the form's accelerator marks in GTK's mnemonic form.
std::string ToMnemonic(const std::string& caption);

// A control's texts as the toolkit takes them: the model's 8-bit text made valid UTF-8 in
// one place, so no widget shows a text unconverted.
struct ControlText {
  std::string caption;
  std::string mnemonic;  // the caption in GTK's mnemonic form
  std::string hint;      // "" when the control shows no hint
  std::vector<std::string> items;
};
ControlText TextOf(const TControl& control);

}  // namespace saver::linux_platform
