#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace saver::linux_platform {

// The dialog's skin: a picture of RGB pixels at the client origin that reports every mouse
// button press, motion and release in its own coordinates.
class SkinArea {
 public:
  struct Mouse {
    std::function<void(int button, int x, int y)> down;
    std::function<void(int x, int y)> move;
    std::function<void(int button, int x, int y)> up;
  };

  // rgb holds width * height * 3 bytes, rows top to bottom; an empty picture draws nothing.
  SkinArea(int width, int height, std::vector<uint8_t> rgb, Mouse mouse);
  ~SkinArea();
  SkinArea(const SkinArea&) = delete;
  SkinArea& operator=(const SkinArea&) = delete;

  GtkWidget* Widget() const { return area_; }

 private:
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean OnPress(GtkWidget* widget, GdkEventButton* event, gpointer self);
  static gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, gpointer self);
  static gboolean OnRelease(GtkWidget* widget, GdkEventButton* event, gpointer self);

  std::vector<uint8_t> rgb_;
  GdkPixbuf* pixbuf_ = nullptr;
  GtkWidget* area_ = nullptr;
  Mouse mouse_;
};

}  // namespace saver::linux_platform
