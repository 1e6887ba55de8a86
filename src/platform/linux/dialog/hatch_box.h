#pragma once

#include <gtk/gtk.h>

namespace saver::linux_platform {

// A rectangle shape with a one-pixel outline and vertical hatch lines, through which whatever
// lies below shows. The hatch repeats every 8 pixels of the window, like a Windows vertical
// hatch brush.
GtkWidget* NewHatchBox(int width, int height, GdkRGBA outline, GdkRGBA hatch);

}  // namespace saver::linux_platform
