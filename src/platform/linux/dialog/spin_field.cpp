/*
 * Assembles a whole-number field from an entry and two arrow buttons stacked at its right, all
 * inside a fixed container. Arrow clicks and the Up and Down keys call step with +1 or -1. User
 * edits call edited with the new text, and a typed insertion containing anything but digits or '-'
 * is refused with a beep. SetText writes under quiet_, so neither the filter nor edited runs for
 * text set from code. The field holds no number itself; the callbacks decide the value and write
 * it back through SetText.
 */
#include "platform/linux/dialog/spin_field.h"

#include <cstring>
#include <utility>

namespace saver::linux_platform {
namespace {

GtkWidget* NewArrow(const char* icon, int width, int height) {
  GtkWidget* button = gtk_button_new_from_icon_name(icon, GTK_ICON_SIZE_MENU);
  gtk_style_context_add_class(gtk_widget_get_style_context(button), "spin-arrow");
  gtk_widget_set_can_focus(button, FALSE);
  gtk_widget_set_size_request(button, width, height);
  GtkWidget* image = gtk_button_get_image(GTK_BUTTON(button));
  // A 7-pixel icon fits the short arrow halves; a button without an image is left as it is.
  if (image) gtk_image_set_pixel_size(GTK_IMAGE(image), 7);
  return button;
}

}  // namespace

SpinField::SpinField(int width, int height, Events events) : events_(std::move(events)) {
  // The arrow column is 13 wide and the entry gets the rest, e.g. a width of 50 leaves 37 for the
  // text.
  constexpr int kArrowWidth = 13;
  box_ = gtk_fixed_new();
  g_object_ref_sink(box_);
  gtk_widget_set_size_request(box_, width, height);
  // The extra reference keeps the entry alive for the destructor's disconnect.
  entry_ = GTK_WIDGET(g_object_ref(gtk_entry_new()));
  gtk_style_context_add_class(gtk_widget_get_style_context(entry_), "spin-text");
  // A natural width of one character lets the entry shrink to the requested size rather than keep
  // its default width.
  gtk_entry_set_width_chars(GTK_ENTRY(entry_), 1);
  gtk_widget_set_size_request(entry_, width - kArrowWidth, height);
  gtk_fixed_put(GTK_FIXED(box_), entry_, 0, 0);
  // An odd height gives the extra pixel to the down arrow, e.g. 21 gives up 10 and down 11, with
  // down placed at y 10.
  GtkWidget* up = NewArrow("pan-up-symbolic", kArrowWidth, height / 2);
  GtkWidget* down = NewArrow("pan-down-symbolic", kArrowWidth, height - height / 2);
  gtk_fixed_put(GTK_FIXED(box_), up, width - kArrowWidth, 0);
  gtk_fixed_put(GTK_FIXED(box_), down, width - kArrowWidth, height / 2);
  g_signal_connect(up, "clicked", G_CALLBACK(OnUp), this);
  g_signal_connect(down, "clicked", G_CALLBACK(OnDown), this);
  g_signal_connect(entry_, "key-press-event", G_CALLBACK(OnKey), this);
  g_signal_connect(entry_, "changed", G_CALLBACK(OnChanged), this);
  g_signal_connect(entry_, "insert-text", G_CALLBACK(OnInsert), this);
}

SpinField::~SpinField() {
  g_signal_handlers_disconnect_by_data(entry_, this);
  g_object_unref(entry_);
  g_object_unref(box_);
}

std::string SpinField::Text() const {
  return gtk_entry_get_text(GTK_ENTRY(entry_));
}

void SpinField::SetText(const std::string& text) {
  quiet_ = true;
  gtk_entry_set_text(GTK_ENTRY(entry_), text.c_str());
  quiet_ = false;
}

void SpinField::OnUp(GtkButton*, gpointer self) {
  auto* spin = static_cast<SpinField*>(self);
  if (spin->events_.step) spin->events_.step(+1);
}

void SpinField::OnDown(GtkButton*, gpointer self) {
  auto* spin = static_cast<SpinField*>(self);
  if (spin->events_.step) spin->events_.step(-1);
}

gboolean SpinField::OnKey(GtkWidget*, GdkEventKey* event, gpointer self) {
  auto* spin = static_cast<SpinField*>(self);
  const int delta = event->keyval == GDK_KEY_Up ? 1 : event->keyval == GDK_KEY_Down ? -1 : 0;
  // Other keys return FALSE so the entry handles them normally; Up and Down return TRUE so they do
  // not also reach the entry.
  if (delta == 0 || !spin->events_.step) return FALSE;
  spin->events_.step(delta);
  return TRUE;
}

void SpinField::OnChanged(GtkEditable*, gpointer self) {
  auto* spin = static_cast<SpinField*>(self);
  if (!spin->quiet_ && spin->events_.edited) spin->events_.edited(spin->Text());
}

void SpinField::OnInsert(GtkEditable* editable, gchar* text, gint length, gint*, gpointer self) {
  // Only digits and a leading minus can be typed, as in a whole-number field.
  auto* spin = static_cast<SpinField*>(self);
  if (spin->quiet_) return;
  // A length of -1 means the text is nul-terminated.
  const gint count = length < 0 ? static_cast<gint>(strlen(text)) : length;
  for (gint i = 0; i < count; ++i) {
    const char c = text[i];
    // The check is per byte, and one rejected byte refuses the whole insertion, so a paste of
    // "12a" inserts nothing.
    if ((c < '0' || c > '9') && c != '-') {
      // Stopping the emission skips the default handler, so the text never reaches the entry and
      // no changed signal follows.
      g_signal_stop_emission_by_name(editable, "insert-text");
      gdk_display_beep(gdk_display_get_default());
      return;
    }
  }
}

}  // namespace saver::linux_platform
