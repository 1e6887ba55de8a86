#pragma once

#include <gtk/gtk.h>

#include <functional>

#include "platform/geometry.h"

namespace saver::linux_platform {

// Puts a top-level GTK window inside the X window a screen-saver daemon gave the program, as
// a child that fills it and follows its size. onGone runs when the daemon's window goes away.
class DaemonEmbedding {
 public:
  DaemonEmbedding(GtkWidget* window, WindowHandle daemonWindow, std::function<void()> onGone);
  ~DaemonEmbedding();
  DaemonEmbedding(const DaemonEmbedding&) = delete;
  DaemonEmbedding& operator=(const DaemonEmbedding&) = delete;

  // Realizes the window (still unmapped) and reparents it into the daemon's window at its
  // size. False when that window does not exist.
  bool Attach();

  // The daemon's window on the root window.
  GdkRectangle Area() const { return area_; }

 private:
  static GdkFilterReturn OnParentEvent(GdkXEvent* xevent, GdkEvent* event, gpointer self);
  void Follow(int width, int height);

  GtkWidget* window_;
  WindowHandle daemonWindow_;
  std::function<void()> onGone_;
  GdkWindow* parent_ = nullptr;
  GdkRectangle area_{0, 0, 640, 480};
};

}  // namespace saver::linux_platform
