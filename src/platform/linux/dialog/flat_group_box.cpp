/*
 * Builds a fixed-position container whose first child is a "flat-group" frame covering the whole
 * box; Put then places later children over that frame at offsets from the box's top-left corner.
 */
#include "platform/linux/dialog/flat_group_box.h"

namespace saver::linux_platform {

FlatGroupBox::FlatGroupBox(const std::string& captionUtf8, int width, int height) {
  fixed_ = gtk_fixed_new();
  gtk_widget_set_size_request(fixed_, width, height);
  GtkWidget* frame = gtk_frame_new(captionUtf8.c_str());
  // An x of 0.0 puts the caption at the left end; a y of 0.5 centres it on the top border line.
  gtk_frame_set_label_align(GTK_FRAME(frame), 0.0f, 0.5f);
  gtk_style_context_add_class(gtk_widget_get_style_context(frame), "flat-group");
  gtk_widget_set_size_request(frame, width, height);
  gtk_fixed_put(GTK_FIXED(fixed_), frame, 0, 0);
}

void FlatGroupBox::Put(GtkWidget* child, int left, int top) {
  gtk_fixed_put(GTK_FIXED(fixed_), child, left, top);
}

}  // namespace saver::linux_platform
