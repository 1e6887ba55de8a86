/*
 * Creates a drawing area that strokes vertical hatch lines and then a one-pixel outline, painting
 * nothing else. The two colours sit in a heap struct passed to the draw handler; the signal's
 * destroy notify deletes that struct when the handler goes away.
 */
#include "platform/linux/dialog/hatch_box.h"

namespace saver::linux_platform {
namespace {

constexpr int kHatchStep = 8;

struct HatchColors {
  GdkRGBA outline;
  GdkRGBA hatch;
};

gboolean DrawHatchBox(GtkWidget* widget, cairo_t* cr, gpointer data) {
  const auto* colors = static_cast<const HatchColors*>(data);
  const int width = gtk_widget_get_allocated_width(widget);
  const int height = gtk_widget_get_allocated_height(widget);
  int left = 0;
  int top = 0;
  GtkWidget* top_level = gtk_widget_get_toplevel(widget);
  gtk_widget_translate_coordinates(widget, top_level, 0, 0, &left, &top);
  // The brush is aligned to the window, not to the shape.
  cairo_set_line_width(cr, 1.0);
  gdk_cairo_set_source_rgba(cr, &colors->hatch);
  // Lines start where the window x is a multiple of 8: a box at left 13 starts at x 3 (window x
  // 16). The outer % 8 gives 0 rather than 8 when left is already a multiple.
  for (int x = (kHatchStep - left % kHatchStep) % kHatchStep; x < width; x += kHatchStep) {
    // The 0.5 offset centres each line on one pixel column; lines stop one pixel short of the top
    // and bottom, where the outline runs.
    cairo_move_to(cr, x + 0.5, 1);
    cairo_line_to(cr, x + 0.5, height - 1);
  }
  cairo_stroke(cr);
  gdk_cairo_set_source_rgba(cr, &colors->outline);
  cairo_rectangle(cr, 0.5, 0.5, width - 1, height - 1);
  cairo_stroke(cr);
  return FALSE;
}

}  // namespace

GtkWidget* NewHatchBox(int width, int height, GdkRGBA outline, GdkRGBA hatch) {
  GtkWidget* area = gtk_drawing_area_new();
  gtk_widget_set_size_request(area, width, height);
  g_signal_connect_data(
      area, "draw", G_CALLBACK(DrawHatchBox), new HatchColors{outline, hatch},
      [](gpointer data, GClosure*) { delete static_cast<HatchColors*>(data); }, GConnectFlags(0));
  return area;
}

}  // namespace saver::linux_platform
