#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace saver::linux_platform {

// Lets the context's web process put Ruffle's frames into a child window of the player window
// itself. Nothing changes when the web module is missing or the window is not on X11: the web
// view then shows the frames.
void EnableFramePresenter(WebKitWebContext* context, GtkWidget* player);

}  // namespace saver::linux_platform
