/*
 * Shows a fixed RGB picture on a drawing area and passes every mouse press, motion and release to
 * optional callbacks in widget coordinates. The pixbuf wraps rgb_ without copying and has no
 * destroy function, so the vector's buffer must outlive it unchanged. Both are members and are
 * released together in the destructor.
 */
#include "platform/linux/dialog/skin_area.h"

#include <utility>

namespace saver::linux_platform {

SkinArea::SkinArea(int width, int height, std::vector<uint8_t> rgb, Mouse mouse)
    : rgb_(std::move(rgb)), mouse_(std::move(mouse)) {
  // A zero size, or too few bytes, leaves pixbuf_ null and OnDraw paints nothing; e.g. 10 by 10
  // needs at least 300 bytes. Rows are packed at width * 3 bytes with no padding.
  if (width > 0 && height > 0 && rgb_.size() >= static_cast<size_t>(width) * height * 3) {
    pixbuf_ = gdk_pixbuf_new_from_data(rgb_.data(), GDK_COLORSPACE_RGB, FALSE, 8, width, height,
                                       width * 3, nullptr, nullptr);
  }
  area_ = gtk_drawing_area_new();
  g_object_ref_sink(area_);
  gtk_widget_set_size_request(area_, width, height);
  // Without these masks the drawing area would receive none of the button or motion events below.
  gtk_widget_add_events(area_,
                        GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
  g_signal_connect(area_, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(area_, "button-press-event", G_CALLBACK(OnPress), this);
  g_signal_connect(area_, "motion-notify-event", G_CALLBACK(OnMotion), this);
  g_signal_connect(area_, "button-release-event", G_CALLBACK(OnRelease), this);
}

SkinArea::~SkinArea() {
  g_signal_handlers_disconnect_by_data(area_, this);
  g_object_unref(area_);
  if (pixbuf_) g_object_unref(pixbuf_);
}

gboolean SkinArea::OnDraw(GtkWidget*, cairo_t* cr, gpointer self) {
  auto* skin = static_cast<SkinArea*>(self);
  if (!skin->pixbuf_) return FALSE;
  gdk_cairo_set_source_pixbuf(cr, skin->pixbuf_, 0, 0);
  cairo_paint(cr);
  return FALSE;
}

gboolean SkinArea::OnPress(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* skin = static_cast<SkinArea*>(self);
  // Double and triple clicks come as extra press events of other types. Skipping them means down
  // runs once per physical press.
  if (event->type != GDK_BUTTON_PRESS) return TRUE;  // double clicks add nothing
  if (skin->mouse_.down) {
    skin->mouse_.down(static_cast<int>(event->button), static_cast<int>(event->x),
                      static_cast<int>(event->y));
  }
  // TRUE keeps every mouse event here from reaching parent widgets.
  return TRUE;
}

gboolean SkinArea::OnMotion(GtkWidget*, GdkEventMotion* event, gpointer self) {
  auto* skin = static_cast<SkinArea*>(self);
  // The event's fractional coordinates are truncated toward zero.
  if (skin->mouse_.move) skin->mouse_.move(static_cast<int>(event->x), static_cast<int>(event->y));
  return TRUE;
}

gboolean SkinArea::OnRelease(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* skin = static_cast<SkinArea*>(self);
  if (skin->mouse_.up) {
    skin->mouse_.up(static_cast<int>(event->button), static_cast<int>(event->x),
                    static_cast<int>(event->y));
  }
  return TRUE;
}

}  // namespace saver::linux_platform
