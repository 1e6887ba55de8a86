#pragma once

#include <cstdint>
#include <string>

#include "platform/window_handle.h"
#include "settings/file_helpers.h"

namespace saver {

// What the preview window's logic asks of the real window that the platform owns.
class IPreviewHost {
 public:
  virtual ~IPreviewHost() = default;

  // The client area of the window at its current outer size: the outer size less what the
  // frame and title bar take (equal to the outer size when the platform draws no frame).
  virtual int32_t ClientWidth() = 0;
  virtual int32_t ClientHeight() = 0;

  // The window rectangle of another window (the preview area).
  virtual TRect GetWindowRect(WindowHandle window) = 0;

  // Hides the application-level window that carries the program's taskbar button.
  virtual void HideTaskbarButton() = 0;

  // Hands a web address to the desktop's handler, shown normally. Only ever called with a
  // target the core has checked.
  virtual void ShellOpen(const std::string& target) = 0;
};

}  // namespace saver
