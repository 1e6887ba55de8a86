#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace saver::linux_platform {

// The web engine the player page runs in: an ephemeral context that Ruffle accepts (it fails
// to start in the C locale), cached as a single document viewer, with the frame presenter
// enabled (it learns the player window later). nullptr when the engine cannot start.
WebKitWebContext* NewPlayerContext();

// A view on that context for the page alone: black, no GPU paths, no WebGL; it navigates to
// kPageUri only and opens no windows and no context menu. Owned by the caller (sunk).
GtkWidget* NewPlayerView(WebKitWebContext* context, WebKitUserContentManager* content);

}  // namespace saver::linux_platform
