/*
 * Builds the application's CSS and attaches it to the default screen, with selectors that reach
 * only widgets named "saver-form", their descendants, and tooltips with the saver-hint class.
 * StyleSheet turns the comma-separated list from InstalledFamilies into a quoted CSS font-family
 * value. InstallFlatTheme loads the sheet once per screen, guarded by a flag stored on the screen
 * object. UseFlatTheme installs the sheet and names a window so the selectors match it.
 * SetBackgroundColor adds a provider to a single widget one priority level above the screen sheet,
 * so its colour wins over the theme's background.
 */
#include "platform/linux/dialog/flat_theme.h"

#include <string>

#include "platform/linux/dialog/form_text.h"

namespace saver::linux_platform {
namespace {

// Quotes every comma-separated piece so that names with spaces stay whole, e.g. "MS Sans
// Serif,Liberation Sans,..." becomes "\"MS Sans Serif\", \"Liberation Sans\", ...".
std::string StyleSheet() {
  const std::string family = InstalledFamilies("MS Sans Serif");
  std::string families;
  size_t start = 0;
  while (start <= family.size()) {
    const size_t comma = family.find(',', start);
    const std::string one = family.substr(start, comma - start);
    // Only the first piece opens with a bare quote, and each later piece starts with the
    // separator, so the value never begins with ", ".
    families += (families.empty() ? "\"" : ", \"") + one + "\"";
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // The classes flat-group, page-frame, page-tab, spin-text and spin-arrow match the style classes
  // that FlatGroupBox, PageControl and SpinField add to their widgets.
  return R"(
#saver-form, #saver-form * {
  font-family: )" +
         families + R"(;
  font-size: 11px;
  color: #000000;
  text-shadow: none;
  -gtk-icon-shadow: none;
  box-shadow: none;
}
#saver-form { background-color: #f0f0f0; }
#saver-form *:disabled { color: #a0a0a0; }

/* group boxes: a grey line with the caption on its top edge */
#saver-form frame.flat-group > border {
  border: 1px solid rgb(143, 143, 143);
  border-radius: 0;
}
#saver-form frame.flat-group > label { margin: 0 2px; padding: 0 1px; }

/* check boxes and radio buttons */
#saver-form checkbutton, #saver-form radiobutton {
  padding: 0; margin: 0; min-height: 0; outline-offset: 0;
}
#saver-form checkbutton check, #saver-form radiobutton radio {
  border: 1px solid rgb(143, 143, 143);
  background-color: #ffffff;
  background-image: none;
  min-width: 11px; min-height: 11px;
  margin: 0 4px 0 0;
  color: #000000;
}
#saver-form checkbutton check { border-radius: 0; }
#saver-form checkbutton check:disabled, #saver-form radiobutton radio:disabled {
  background-color: #f0f0f0;
  color: #a0a0a0;
  border-color: rgb(190, 190, 190);
}

/* drop-down lists */
#saver-form combobox button.combo, #saver-form combobox box.linked button {
  min-height: 0; padding: 0 2px;
  border: 1px solid rgb(150, 150, 150);
  border-radius: 0;
  background-color: #ffffff;
  background-image: none;
}
#saver-form combobox.flat-color button.combo { border-color: rgb(143, 143, 143); }
#saver-form combobox, #saver-form combobox * { min-height: 0; }
#saver-form combobox button.combo { padding-top: 0; padding-bottom: 0; }
#saver-form combobox arrow { min-width: 12px; min-height: 12px; -gtk-icon-source: -gtk-icontheme("pan-down-symbolic"); }
#saver-form combobox cellview { min-height: 0; padding: 0; margin: 0; }

/* push buttons */
#saver-form button.push {
  min-height: 0; padding: 0;
  border: 1px solid rgb(112, 112, 112);
  border-radius: 0;
  background-image: none;
  background-color: #e1e1e1;
}
#saver-form button.push:hover { background-color: #e5f1fb; border-color: rgb(0, 120, 215); }
#saver-form button.push:active { background-color: #cce4f7; }
#saver-form button.push:focus, #saver-form button.push.default {
  border-color: rgb(0, 120, 215);
}

/* the page control: square tabs above a one-pixel frame */
#saver-form button.page-tab {
  min-height: 0; min-width: 0; padding: 0 6px;
  border: 1px solid rgb(160, 160, 160);
  border-bottom-width: 0;
  border-radius: 0;
  background-image: none;
  background-color: #e8e8e8;
}
#saver-form button.page-tab:not(:checked) { margin-top: 2px; background-color: #e3e3e3; }
#saver-form button.page-tab:checked { background-color: #f0f0f0; margin-bottom: -1px; }
#saver-form .page-frame {
  border: 1px solid rgb(160, 160, 160);
  background-color: #f0f0f0;
}

/* the whole-number spin field */
#saver-form entry.spin-text {
  min-height: 0; min-width: 0; padding: 0 2px;
  border: 1px solid rgb(143, 143, 143);
  border-radius: 0;
  background-color: transparent;
  background-image: none;
}
#saver-form button.spin-arrow {
  min-height: 0; min-width: 0; padding: 0;
  border: 1px solid rgb(143, 143, 143);
  border-radius: 0;
  background-image: none;
  background-color: #f0f0f0;
}

/* the read-only read-me text: the page shows through */
#saver-form textview.memo, #saver-form textview.memo text { background-color: transparent; }

/* tooltips (hints) in the classic pale yellow */
tooltip.saver-hint { background-color: #ffffe1; border: 1px solid #000000; }
)";
}

}  // namespace

void InstallFlatTheme() {
  GdkScreen* screen = gdk_screen_get_default();
  // The flag lives on the screen object, so repeated calls, such as one from each UseFlatTheme,
  // attach the provider only once instead of stacking copies.
  if (g_object_get_data(G_OBJECT(screen), "saver-flat-theme")) return;
  g_object_set_data(G_OBJECT(screen), "saver-flat-theme", GINT_TO_POINTER(1));
  GtkCssProvider* provider = gtk_css_provider_new();
  const std::string css = StyleSheet();
  // The error out-parameter is null, so a failed load is not reported back here.
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The screen keeps its own reference, so dropping ours leaves the sheet installed.
  g_object_unref(provider);
}

void UseFlatTheme(GtkWidget* window) {
  InstallFlatTheme();
  // This name is what the #saver-form selectors match, for the window and everything inside it.
  gtk_widget_set_name(window, "saver-form");
}

void SetBackgroundColor(GtkWidget* widget, const GdkRGBA& color) {
  gchar* rgba = gdk_rgba_to_string(&color);
  // gdk_rgba_to_string yields text CSS accepts as is, e.g. rgb(240,240,240). A provider added to
  // one widget's context styles only that widget, so "*" here matches just this widget and not its
  // children.
  const std::string css = std::string("* { background-color: ") + rgba + "; }";
  g_free(rgba);
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  // Above the flat theme, which gives our windows the button-face color.
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
  // The style context holds its own reference. Each call adds one more provider and does not
  // replace an earlier one.
  g_object_unref(provider);
}

}  // namespace saver::linux_platform
