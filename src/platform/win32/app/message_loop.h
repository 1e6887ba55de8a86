#pragma once

#include "platform/win32/base/windows_api.h"

#include <functional>

namespace saver::win32_platform {

// The thread's message loop: every message taken from the queue goes to filter first (true
// drops it), then through TranslateMessage and DispatchMessage. Returns when *done is set
// (wake the loop with PostMessage after setting it) or on WM_QUIT.
void RunMessageLoop(const bool& done, const std::function<bool(MSG& message)>& filter);

// Registers a window class of this module once; later calls find it registered.
void RegisterWindowClass(const char* name, WNDPROC procedure, HBRUSH background,
                         HCURSOR cursor = nullptr);

// The object a window was created for (passed as CreateWindowEx's last argument): stored on
// WM_NCCREATE and returned for every later message.
template <typename Window>
Window* WindowObject(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  return reinterpret_cast<Window*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

}  // namespace saver::win32_platform
