#pragma once

#include <cstdint>

namespace saver {

// A window of the system: an HWND on Windows, an X11 window id on Linux. 0 is none.
using WindowHandle = std::intptr_t;

}  // namespace saver
