#include "platform/linux/app/daemon_embedding.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <utility>

namespace saver::linux_platform {

DaemonEmbedding::DaemonEmbedding(GtkWidget* window, WindowHandle daemonWindow,
                                 std::function<void()> onGone)
    : window_(window), daemonWindow_(daemonWindow), onGone_(std::move(onGone)) {}

DaemonEmbedding::~DaemonEmbedding() {
  if (parent_ == nullptr) return;
  gdk_window_remove_filter(parent_, &DaemonEmbedding::OnParentEvent, this);
  g_object_unref(parent_);
}

bool DaemonEmbedding::Attach() {
  GdkDisplay* display = gtk_widget_get_display(window_);
  gdk_x11_display_error_trap_push(display);
  GdkWindow* parent =
      gdk_x11_window_foreign_new_for_display(display, static_cast<Window>(daemonWindow_));
  // An id of one of our own windows is not the daemon's.
  if (parent != nullptr && gdk_window_get_window_type(parent) != GDK_WINDOW_FOREIGN) {
    g_object_unref(parent);
    parent = nullptr;
  }
  if (parent != nullptr) {
    parent_ = parent;
    gdk_window_get_origin(parent_, &area_.x, &area_.y);
    gdk_window_get_geometry(parent_, nullptr, nullptr, &area_.width, &area_.height);
    // Learn of its size changing and of its end.
    gdk_window_set_events(
        parent_, static_cast<GdkEventMask>(gdk_window_get_events(parent_) | GDK_STRUCTURE_MASK));
    gdk_window_add_filter(parent_, &DaemonEmbedding::OnParentEvent, this);
    // Reparented before it is mapped, so no window manager ever takes it for its own.
    gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
    gtk_window_set_default_size(GTK_WINDOW(window_), area_.width, area_.height);
    gtk_widget_realize(window_);
    gdk_window_reparent(gtk_widget_get_window(window_), parent_, 0, 0);
    gdk_window_resize(gtk_widget_get_window(window_), area_.width, area_.height);
  }
  gdk_display_sync(display);
  return gdk_x11_display_error_trap_pop(display) == 0 && parent_ != nullptr;
}

void DaemonEmbedding::Follow(int width, int height) {
  if (width == area_.width && height == area_.height) return;
  area_.width = width;
  area_.height = height;
  gtk_window_resize(GTK_WINDOW(window_), width, height);
}

GdkFilterReturn DaemonEmbedding::OnParentEvent(GdkXEvent* xevent, GdkEvent*, gpointer self) {
  const auto* event = static_cast<XEvent*>(xevent);
  auto* embedding = static_cast<DaemonEmbedding*>(self);
  if (event->type == ConfigureNotify && event->xconfigure.window == event->xany.window) {
    embedding->Follow(event->xconfigure.width, event->xconfigure.height);
  } else if (event->type == DestroyNotify && event->xdestroywindow.window == event->xany.window) {
    if (embedding->onGone_) embedding->onGone_();
  }
  return GDK_FILTER_CONTINUE;
}

}  // namespace saver::linux_platform
