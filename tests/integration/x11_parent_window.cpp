// Test helper: stands in for the desktop's preview area. Opens a plain red X window of the
// given size at the given place, prints its id in decimal, and destroys it when a line
// "destroy" (or the end of input) arrives on standard input.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT [LEFT TOP]\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x11_parent_window: cannot open the display\n");
    return 1;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  const int left = argc > 4 ? std::atoi(argv[3]) : 0;
  const int top = argc > 4 ? std::atoi(argv[4]) : 0;
  const int screen = DefaultScreen(display);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = 0xFF0000;  // red shows wherever the preview does not cover
  attributes.override_redirect = True;     // placed exactly, with or without a window manager
  const Window window = XCreateWindow(display, RootWindow(display, screen), left, top, width,
                                      height, 0, CopyFromParent, InputOutput, CopyFromParent,
                                      CWBackPixel | CWOverrideRedirect, &attributes);
  XMapWindow(display, window);
  XSync(display, False);
  std::cout << window << std::endl;
  std::string line;
  while (std::getline(std::cin, line) && line != "destroy") {
  }
  XDestroyWindow(display, window);
  XSync(display, False);
  std::cout << "destroyed" << std::endl;
  XCloseDisplay(display);
  return 0;
}
