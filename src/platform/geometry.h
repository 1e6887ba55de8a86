#pragma once

#include <cstdint>

namespace saver {

// A window of the system: an HWND on Windows, an X11 window id on Linux. 0 is none.
using WindowHandle = std::intptr_t;

// A rectangle in screen pixels, right and bottom edges outside it, as Win32's RECT.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

}  // namespace saver
