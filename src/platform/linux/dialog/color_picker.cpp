/*
 * Builds the swatch drop-down and wraps GTK's color chooser dialog. ColorPicker keeps its own
 * references to the combo box and its list store and rebuilds the store only when Show gets
 * different names or colors. It sets quiet_ for the length of Show, so the "changed" signals its
 * own updates raise never reach the picked callback. Colors are turned from 0x00BBGGRR into a
 * GdkPixbuf fill value, and back from GdkRGBA.
 */
#include "platform/linux/dialog/color_picker.h"

#include <utility>

#include "platform/linux/dialog/form_text.h"

namespace saver::linux_platform {
namespace {

enum Column { kSwatch, kName, kColumns };
constexpr int kSwatchSize = 12;

// Reorders 0x00BBGGRR into the pixbuf's 0xRRGGBBAA with full alpha: 0x00336699 gives 0x996633FF.
guint32 PixbufFill(int32_t color) {
  const auto c = static_cast<uint32_t>(color);
  return ((c & 0xFF) << 24) | (((c >> 8) & 0xFF) << 16) | (((c >> 16) & 0xFF) << 8) | 0xFF;
}

// The swatch with a dark one-pixel outline, so white and silver show on the white field.
GdkPixbuf* NewSwatch(int32_t color) {
  GdkPixbuf* swatch = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, kSwatchSize, kSwatchSize);
  gdk_pixbuf_fill(swatch, 0x000000FF);
  // The sub-pixbuf shares the swatch's pixels, so filling it paints the inner 10x10 square and
  // leaves the black one-pixel frame.
  GdkPixbuf* inner = gdk_pixbuf_new_subpixbuf(swatch, 1, 1, kSwatchSize - 2, kSwatchSize - 2);
  gdk_pixbuf_fill(inner, PixbufFill(color));
  g_object_unref(inner);
  return swatch;
}

int32_t FromRgba(const GdkRGBA& rgba) {
  // Rounds each 0..1 channel to 0..255: 0.5 gives 128.
  const auto channel = [](double v) { return static_cast<int32_t>(v * 255.0 + 0.5) & 0xFF; };
  return channel(rgba.red) | (channel(rgba.green) << 8) | (channel(rgba.blue) << 16);
}

}  // namespace

ColorPicker::ColorPicker(std::function<void(int)> picked) : picked_(std::move(picked)) {
  store_ = gtk_list_store_new(kColumns, GDK_TYPE_PIXBUF, G_TYPE_STRING);
  combo_ = gtk_combo_box_new_with_model(GTK_TREE_MODEL(store_));
  // Takes the floating reference, so the combo stays alive until the destructor whatever container
  // it is put in.
  g_object_ref_sink(combo_);
  gtk_style_context_add_class(gtk_widget_get_style_context(combo_), "flat-color");
  GtkCellRenderer* swatch = gtk_cell_renderer_pixbuf_new();
  gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(combo_), swatch, FALSE);
  gtk_cell_layout_add_attribute(GTK_CELL_LAYOUT(combo_), swatch, "pixbuf", kSwatch);
  GtkCellRenderer* name = gtk_cell_renderer_text_new();
  g_object_set(name, "xpad", 3, "ypad", 0, nullptr);
  gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(combo_), name, TRUE);
  gtk_cell_layout_add_attribute(GTK_CELL_LAYOUT(combo_), name, "text", kName);
  g_signal_connect(combo_, "changed", G_CALLBACK(OnChanged), this);
}

ColorPicker::~ColorPicker() {
  // Disconnects first, so a "changed" signal raised while the combo goes away cannot reach this
  // object.
  g_signal_handlers_disconnect_by_data(combo_, this);
  g_object_unref(combo_);
  g_object_unref(store_);
}

void ColorPicker::Show(const std::vector<std::string>& namesUtf8,
                        const std::vector<int32_t>& colors, int index) {
  quiet_ = true;
  // The store is rebuilt only for new content; an entry without a color gets black (0).
  if (namesUtf8 != names_ || colors != colors_) {
    names_ = namesUtf8;
    colors_ = colors;
    gtk_list_store_clear(store_);
    for (size_t i = 0; i < names_.size(); ++i) {
      GdkPixbuf* swatch = NewSwatch(i < colors_.size() ? colors_[i] : 0);
      GtkTreeIter it;
      gtk_list_store_append(store_, &it);
      gtk_list_store_set(store_, &it, kSwatch, swatch, kName, names_[i].c_str(), -1);
      // The store keeps its own reference to the swatch.
      g_object_unref(swatch);
    }
  }
  // The same index is not set again, so no needless "changed" signal is raised.
  if (gtk_combo_box_get_active(GTK_COMBO_BOX(combo_)) != index) {
    gtk_combo_box_set_active(GTK_COMBO_BOX(combo_), index);
  }
  quiet_ = false;
}

void ColorPicker::OnChanged(GtkComboBox* combo, gpointer self) {
  auto* picker = static_cast<ColorPicker*>(self);
  if (picker->quiet_) return;
  const int index = gtk_combo_box_get_active(combo);
  // -1, meaning nothing is selected, is not reported.
  if (index >= 0 && picker->picked_) picker->picked_(index);
}

std::optional<int32_t> RunColorChooser(GtkWindow* owner, int32_t initial) {
  GtkWidget* chooser = gtk_color_chooser_dialog_new("Color", owner);
  gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(chooser), FALSE);
  const GdkRGBA start = ColorToRgba(initial);
  gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(chooser), &start);
  std::optional<int32_t> chosen;
  // Only OK yields a color; any other response, closing the dialog included, gives nullopt.
  if (gtk_dialog_run(GTK_DIALOG(chooser)) == GTK_RESPONSE_OK) {
    GdkRGBA picked;
    gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(chooser), &picked);
    chosen = FromRgba(picked);
  }
  gtk_widget_destroy(chooser);
  return chosen;
}

}  // namespace saver::linux_platform
