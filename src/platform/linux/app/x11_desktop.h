#pragma once

#include <gdk/gdk.h>

#include "platform/geometry.h"

namespace saver::linux_platform {

// The few X11 desktop operations the program needs beyond GTK. Each opens nothing of its
// own when GTK's display is open, and does nothing without a display.

// The X window id of a realized GDK window; 0 for none.
WindowHandle X11WindowOf(GdkWindow* window);

// The active window (_NET_ACTIVE_WINDOW, else the input focus), 0 when there is none.
WindowHandle GetX11ForegroundWindow();

// Activates the window through the window manager, or gives it the input focus and raises
// it where there is none. Refusals are ignored.
void SetX11ForegroundWindow(WindowHandle window);

// Hides or shows the pointer while it is over the screen (XFixes); the server shows it again
// when the program ends, however it ends. Calls must alternate.
void SetPointerHidden(bool hidden);

// Resets the X server's idle timer so the desktop's own blanking does not start.
void ResetDesktopIdleTimer();

}  // namespace saver::linux_platform
