#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <optional>
#include <string>

namespace saver::linux_platform {

// Lets the context's web processes put Ruffle's frames into a child window of the player
// window itself; returns the web module's folder, which the web processes must be able to
// read. They start before that window exists: ShowFramesIn names it to those running and to
// those started later. Nothing changes when the web module is missing or the display is not
// X11: the web view then shows the frames.
std::optional<std::string> EnableFramePresenter(WebKitWebContext* context);
void ShowFramesIn(WebKitWebContext* context, GtkWidget* player);

}  // namespace saver::linux_platform
