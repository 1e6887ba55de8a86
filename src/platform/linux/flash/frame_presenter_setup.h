#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <optional>
#include <string>

namespace saver::linux_platform {

// Lets the context's web process put Ruffle's frames into a child window of the player window
// itself; returns the web module's folder, which the web process must be able to read.
// Nothing changes when the web module is missing or the window is not on X11: the web view
// then shows the frames.
std::optional<std::string> EnableFramePresenter(WebKitWebContext* context, GtkWidget* player);

}  // namespace saver::linux_platform
