#include "platform/linux/app/x11_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <gdk/gdkx.h>

namespace saver::linux_platform {
namespace {

int IgnoreXError(Display*, XErrorEvent*) {
  return 0;
}

// Runs action on GTK's X display when it is open, else on a connection of its own that
// lives for the call. X errors (a window that has gone) are ignored, not fatal.
template <typename Action>
void WithDisplay(Action action) {
  GdkDisplay* gdkDisplay = gdk_display_get_default();
  if (gdkDisplay != nullptr && GDK_IS_X11_DISPLAY(gdkDisplay)) {
    gdk_x11_display_error_trap_push(gdkDisplay);
    action(GDK_DISPLAY_XDISPLAY(gdkDisplay));
    gdk_x11_display_error_trap_pop_ignored(gdkDisplay);
    return;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  auto previous = XSetErrorHandler(IgnoreXError);
  action(display);
  XSync(display, False);
  XSetErrorHandler(previous);
  XCloseDisplay(display);
}

Window ActiveWindowOfManager(Display* display) {
  Atom property = XInternAtom(display, "_NET_ACTIVE_WINDOW", True);
  if (property == None) return None;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, rest = 0;
  unsigned char* data = nullptr;
  Window active = None;
  if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1, False, XA_WINDOW,
                         &type, &format, &count, &rest, &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1) {
    active = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data != nullptr) XFree(data);
  return active;
}

bool ManagerActivates(Display* display) {
  Atom property = XInternAtom(display, "_NET_ACTIVE_WINDOW", True);
  if (property == None) return false;
  int count = 0;
  Atom* properties = XListProperties(display, DefaultRootWindow(display), &count);
  bool found = false;
  for (int i = 0; i < count; ++i) found = found || properties[i] == property;
  if (properties != nullptr) XFree(properties);
  return found;
}

}  // namespace

WindowHandle X11WindowOf(GdkWindow* window) {
  if (window == nullptr || !GDK_IS_X11_WINDOW(window)) return 0;
  return static_cast<WindowHandle>(gdk_x11_window_get_xid(window));
}

WindowHandle GetX11ForegroundWindow() {
  WindowHandle result = 0;
  WithDisplay([&](Display* display) {
    Window active = ActiveWindowOfManager(display);
    if (active == None) {
      int revert = 0;
      XGetInputFocus(display, &active, &revert);
      if (active == PointerRoot) active = None;
    }
    result = static_cast<WindowHandle>(active);
  });
  return result;
}

void SetX11ForegroundWindow(WindowHandle window) {
  if (window == 0) return;
  WithDisplay([&](Display* display) {
    auto target = static_cast<Window>(window);
    if (ManagerActivates(display)) {
      XEvent event{};
      event.xclient.type = ClientMessage;
      event.xclient.window = target;
      event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
      event.xclient.format = 32;
      event.xclient.data.l[0] = 2;  // from a pager: honoured without a user timestamp
      event.xclient.data.l[1] = CurrentTime;
      XSendEvent(display, DefaultRootWindow(display), False,
                 SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
      XRaiseWindow(display, target);
      XSetInputFocus(display, target, RevertToPointerRoot, CurrentTime);
    }
    XFlush(display);
  });
}

void SetPointerHidden(bool hidden) {
  GdkDisplay* gdkDisplay = gdk_display_get_default();
  if (gdkDisplay == nullptr || !GDK_IS_X11_DISPLAY(gdkDisplay)) return;
  Display* display = GDK_DISPLAY_XDISPLAY(gdkDisplay);
  int eventBase = 0, errorBase = 0;
  if (!XFixesQueryExtension(display, &eventBase, &errorBase)) return;
  if (hidden) {
    XFixesHideCursor(display, DefaultRootWindow(display));
  } else {
    XFixesShowCursor(display, DefaultRootWindow(display));
  }
  XFlush(display);
}

void ResetDesktopIdleTimer() {
  GdkDisplay* gdkDisplay = gdk_display_get_default();
  if (gdkDisplay == nullptr || !GDK_IS_X11_DISPLAY(gdkDisplay)) return;
  XResetScreenSaver(GDK_DISPLAY_XDISPLAY(gdkDisplay));
}

}  // namespace saver::linux_platform
