#include "platform/linux/gui/form_text.h"

#include <glib.h>

namespace saver::linux_platform {

std::string InstalledFamilies(const std::string& windowsFontName) {
  // "MS Sans Serif" is a narrow bitmap sans; "Comic Sans MS" has a look-alike in Comic Neue.
  if (windowsFontName == "Comic Sans MS")
    return "Comic Sans MS,Comic Neue,Liberation Sans,DejaVu Sans";
  if (windowsFontName == "MS Sans Serif")
    return "MS Sans Serif,Liberation Sans,Nimbus Sans,Arial,DejaVu Sans";
  return windowsFontName + ",Liberation Sans,DejaVu Sans";
}

GdkRGBA ColourToRgba(int32_t colour) {
  auto c = static_cast<uint32_t>(colour);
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
  return GdkRGBA{(c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0, 1.0};
}

std::string ToMnemonic(const std::string& caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    const char c = caption[i];
    if (c == '&' && i + 1 < caption.size() && caption[i + 1] == '&') {
      out += '&';
      ++i;
    } else if (c == '&') {
      out += '_';
    } else if (c == '_') {
      out += "__";
    } else {
      out += c;
    }
  }
  return out;
}

std::string ToUtf8(const std::string& text) {
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
  gchar* converted = g_convert(text.data(), static_cast<gssize>(text.size()), "UTF-8",
                               "WINDOWS-1252", nullptr, nullptr, nullptr);
  if (!converted) {
    converted = g_convert(text.data(), static_cast<gssize>(text.size()), "UTF-8", "ISO-8859-1",
                          nullptr, nullptr, nullptr);
  }
  std::string out = converted ? converted : "";
  g_free(converted);
  return out;
}

void ApplyTextStyle(GtkLabel* label, const TextStyle& style) {
  PangoAttrList* attrs = pango_attr_list_new();
  const std::string families = InstalledFamilies(style.fontName);
  pango_attr_list_insert(attrs, pango_attr_family_new(families.c_str()));
  pango_attr_list_insert(attrs, pango_attr_size_new_absolute(style.pixelHeight * PANGO_SCALE));
  pango_attr_list_insert(
      attrs, pango_attr_weight_new(style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL));
  if (style.underline)
    pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (style.colour >= 0) {
    const auto c = static_cast<uint32_t>(style.colour);
    pango_attr_list_insert(
        attrs, pango_attr_foreground_new(static_cast<guint16>((c & 0xFF) * 257),
                                         static_cast<guint16>(((c >> 8) & 0xFF) * 257),
                                         static_cast<guint16>(((c >> 16) & 0xFF) * 257)));
  }
  gtk_label_set_attributes(label, attrs);
  pango_attr_list_unref(attrs);
}

void ApplyChildTextStyle(GtkWidget* widget, const TextStyle& style) {
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
  if (child && GTK_IS_LABEL(child)) ApplyTextStyle(GTK_LABEL(child), style);
}

}  // namespace saver::linux_platform
