#include "platform/linux/app/preview_window.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <utility>

#include "platform/linux/base/text_encoding.h"
#include "platform/linux/dialog/flat_theme.h"
#include "platform/linux/dialog/form_label.h"
#include "platform/linux/dialog/form_text.h"

namespace saver::linux_platform {

PreviewWindow::PreviewWindow() = default;

PreviewWindow::~PreviewWindow() {
  ended_ = true;
  if (parent_) {
    gdk_window_remove_filter(parent_, OnParentEvent, this);
    g_object_unref(parent_);
  }
  if (window_) {
    // The X server may have destroyed the window with its parent already.
    GdkDisplay* display = gtk_widget_get_display(window_);
    gdk_x11_display_error_trap_push(display);
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
    gdk_display_sync(display);
    gdk_x11_display_error_trap_pop_ignored(display);
  }
  if (loop_) g_main_loop_unref(loop_);
}

void PreviewWindow::Build() {
  const TFormWindow form = form_->Window();
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  UseFlatTheme(window_);
  gtk_window_set_title(GTK_WINDOW(window_), ToValidUtf8(form.Caption).c_str());
  gtk_window_set_resizable(GTK_WINDOW(window_), form.Sizeable);
  SetBackgroundColor(window_, ColorToRgba(form.Color));
  // The window's own destruction (with its parent, by the X server) ends the preview too.
  g_signal_connect_swapped(window_, "destroy", G_CALLBACK(+[](gpointer self) {
                             auto* preview = static_cast<PreviewWindow*>(self);
                             preview->window_ = nullptr;
                             preview->Quit();
                           }),
                           this);
  // A layout, unlike a fixed container, asks no room for its children: the window takes the
  // size the model gives it even when that is smaller than the labels.
  layout_ = gtk_layout_new(nullptr, nullptr);
  gtk_container_add(GTK_CONTAINER(window_), layout_);
  // The preview's controls are all labels.
  for (TControl* control : form_->Controls()) {
    auto label = std::make_unique<FormLabel>();
    if (control->IsLink) label->OnClick([this, control] { form_->Click(*control); });
    gtk_layout_put(GTK_LAYOUT(layout_), label->Widget(), control->Left, control->Top);
    labels_.push_back(std::move(label));
  }
  gtk_widget_show(layout_);
}

void PreviewWindow::SyncLabels() {
  const std::vector<TControl*> controls = form_->Controls();
  for (size_t i = 0; i < controls.size() && i < labels_.size(); ++i) {
    labels_[i]->Show(*controls[i]);
    gtk_widget_set_visible(labels_[i]->Widget(), controls[i]->Visible);
  }
}

void PreviewWindow::Run(const PreviewFormFactory& createForm) {
  form_ = createForm(*this);
  Build();
  const WindowHandle parent = form_->ParentWindow();
  if (parent != 0 && !WatchParent(parent)) return;  // no preview area to show in
  form_->FormCreate();
  const TFormWindow placed = form_->Window();
  gtk_window_set_default_size(GTK_WINDOW(window_), placed.Width, placed.Height);
  gtk_window_move(GTK_WINDOW(window_), placed.Left, placed.Top);
  form_->FormShow();
  SyncLabels();
  if (parent_ && !EmbedInParent()) return;
  if (ended_) return;
  GdkDisplay* display = gtk_widget_get_display(window_);
  // The preview area can vanish at any moment, taking our window with it, and requests
  // already on their way then fail: like a stale window handle on Windows, that is no fault.
  if (parent_) gdk_x11_display_error_trap_push(display);
  gtk_widget_show(window_);
  loop_ = g_main_loop_new(nullptr, FALSE);
  g_main_loop_run(loop_);
  if (parent_) gdk_x11_display_error_trap_pop_ignored(display);
}

bool PreviewWindow::WatchParent(WindowHandle parent) {
  GdkDisplay* display = gtk_widget_get_display(window_);
  gdk_x11_display_error_trap_push(display);
  GdkWindow* window = gdk_x11_window_foreign_new_for_display(display, static_cast<Window>(parent));
  // A window of our own (its id freed by a vanished preview area and handed on to us) is no
  // preview area either.
  if (window && gdk_window_get_window_type(window) == GDK_WINDOW_FOREIGN) {
    parent_ = window;
    // Learn when the preview area goes away.
    gdk_window_set_events(
        parent_, static_cast<GdkEventMask>(gdk_window_get_events(parent_) | GDK_STRUCTURE_MASK));
    gdk_window_add_filter(parent_, OnParentEvent, this);
  } else if (window) {
    g_object_unref(window);
  }
  return gdk_x11_display_error_trap_pop(display) == 0 && parent_;
}

bool PreviewWindow::EmbedInParent() {
  // Reparented before it is mapped, so no window manager ever takes it as a top-level window.
  gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
  gtk_widget_realize(window_);
  GdkDisplay* display = gtk_widget_get_display(window_);
  gdk_x11_display_error_trap_push(display);
  const TFormWindow placed = form_->Window();
  gdk_window_reparent(gtk_widget_get_window(window_), parent_, placed.Left, placed.Top);
  gdk_display_sync(display);
  return gdk_x11_display_error_trap_pop(display) == 0;
}

void PreviewWindow::Quit() {
  ended_ = true;
  if (loop_ && g_main_loop_is_running(loop_)) g_main_loop_quit(loop_);
}

GdkFilterReturn PreviewWindow::OnParentEvent(GdkXEvent* xevent, GdkEvent*, gpointer self) {
  const auto* event = static_cast<XEvent*>(xevent);
  if (event->type == DestroyNotify && event->xdestroywindow.window == event->xany.window) {
    static_cast<PreviewWindow*>(self)->Quit();
  }
  return GDK_FILTER_CONTINUE;
}

int32_t PreviewWindow::ClientWidth() {
  // With a parent the window has no frame: the client area is the whole window.
  return form_->Window().Width;
}

int32_t PreviewWindow::ClientHeight() {
  return form_->Window().Height;
}

TRect PreviewWindow::GetWindowRect(WindowHandle window) {
  TRect rect;
  GdkWindow* target = window == form_->ParentWindow() ? parent_ : nullptr;
  if (!target) return rect;
  GdkDisplay* display = gtk_widget_get_display(window_);
  gdk_x11_display_error_trap_push(display);
  gint x = 0;
  gint y = 0;
  gint width = 0;
  gint height = 0;
  gdk_window_get_origin(target, &x, &y);
  gdk_window_get_geometry(target, nullptr, nullptr, &width, &height);
  gdk_x11_display_error_trap_pop_ignored(display);
  rect.Left = x;
  rect.Top = y;
  rect.Right = x + width;
  rect.Bottom = y + height;
  return rect;
}

void PreviewWindow::HideTaskbarButton() {
  gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window_), TRUE);
  gtk_window_set_skip_pager_hint(GTK_WINDOW(window_), TRUE);
}

}  // namespace saver::linux_platform
