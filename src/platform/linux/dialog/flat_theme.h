#pragma once

#include <gtk/gtk.h>

namespace saver::linux_platform {

// Installs, once per screen, the style sheet that gives the dialog's and the preview's
// controls their flat look: one-pixel grey borders, square corners, no shadows, the form's
// default font. Only widgets inside a window named "saver-form" are touched.
void InstallFlatTheme();

// Marks a window as one of ours, so that the flat style applies to it.
void UseFlatTheme(GtkWidget* window);

// Paints the widget's own background in this color.
void SetBackgroundColor(GtkWidget* widget, const GdkRGBA& color);

}  // namespace saver::linux_platform
