#pragma once

#include "platform/win32/base/windows_api.h"

#include "platform/flash_control.h"

namespace saver::win32_platform {

// A Flash control as the Windows player window hosts it, in a child window that fills the
// player: the player's operations, and what the window and its message loop need of it. Each
// kind of control (the ActiveX control over OLE, or another player) answers these in its own
// way; the window knows none of them.
class Win32FlashControl : public TShockwaveFlash {
 public:
  // Follows the player window's client area, which the control fills. Does nothing before
  // the control is embedded.
  virtual void Resize(int32_t width, int32_t height) = 0;

  // The player window has just got the keyboard focus: the control takes it on, so that the
  // keys the exit rules let through reach the movie. Does nothing before it is embedded.
  virtual void TakeFocus() = 0;

  // A message from the thread's queue that the exit filter let pass, before it is translated
  // and dispatched: true when the control has handled it (a key it takes as an accelerator),
  // and then it goes no further.
  virtual bool PreTranslateMessage(MSG& message) = 0;
};

}  // namespace saver::win32_platform
