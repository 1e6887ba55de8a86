/*
 * Turns the form model's texts, fonts and colours into the forms GTK and Pango take: fallback
 * family lists, RGBA colours, mnemonic captions and valid UTF-8 strings. Each function is
 * independent and keeps no state.
 */
#include "platform/linux/dialog/form_text.h"

#include "platform/linux/base/text_encoding.h"

namespace saver::linux_platform {

std::string InstalledFamilies(const std::string& windowsFontName) {
  // "MS Sans Serif" is a narrow bitmap sans; "Comic Sans MS" has a look-alike in Comic Neue.
  if (windowsFontName == "Comic Sans MS")
    return "Comic Sans MS,Comic Neue,Liberation Sans,DejaVu Sans";
  if (windowsFontName == "MS Sans Serif")
    return "MS Sans Serif,Liberation Sans,Nimbus Sans,Arial,DejaVu Sans";
  // Any other name stays first and gets two fallbacks, e.g. "Tahoma" becomes "Tahoma,Liberation
  // Sans,DejaVu Sans".
  return windowsFontName + ",Liberation Sans,DejaVu Sans";
}

GdkRGBA ColorToRgba(int32_t color) {
  auto c = static_cast<uint32_t>(color);
  if (c & 0x80000000u) {
    switch (c & 0xFF) {
      case 15:  // COLOR_BTNFACE
        c = 0xF0F0F0;
        break;
      case 5:  // COLOR_WINDOW
        c = 0xFFFFFF;
        break;
      case 16:  // COLOR_BTNSHADOW
      case 17:  // COLOR_GRAYTEXT
        c = 0x6D6D6D;
        break;
      default:  // window text and the rest
        c = 0;
    }
  }
  // Red is the low byte and blue the third byte, e.g. 0x0000FF gives red 1, green 0, blue 0.
  return GdkRGBA{(c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0, 1.0};
}

std::string ToMnemonic(const std::string& caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    const char c = caption[i];
    // A doubled '&' is checked first, so "&&" yields one literal '&' and consumes both characters;
    // a lone trailing '&' still becomes '_'.
    if (c == '&' && i + 1 < caption.size() && caption[i + 1] == '&') {
      out += '&';
      ++i;
    } else if (c == '&') {
      out += '_';
    } else if (c == '_') {
      // Existing underscores are doubled so GTK shows them literally, e.g. "a_b" becomes "a__b".
      out += "__";
    } else {
      out += c;
    }
  }
  return out;
}

ControlText TextOf(const TControl& control) {
  ControlText text;
  text.caption = ToValidUtf8(control.Caption);
  text.mnemonic = ToMnemonic(text.caption);
  // Without ShowHint the hint stays empty, which FormLabel::SetHint treats as no tooltip.
  if (control.ShowHint) text.hint = ToValidUtf8(control.Hint);
  for (const std::string& item : control.Items) text.items.push_back(ToValidUtf8(item));
  return text;
}

TextStyle StyleOf(const TFont& font) {
  TextStyle style;
  style.fontName = font.Name;
  style.pixelHeight = font.Height;
  style.bold = font.Bold;
  style.underline = font.Underline;
  style.color = font.Color;
  return style;
}

}  // namespace saver::linux_platform
