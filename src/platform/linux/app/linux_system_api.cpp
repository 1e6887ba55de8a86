#include "platform/linux/app/linux_system_api.h"

namespace saver::linux_platform {

void LinuxSystemApi::ShowCursor(bool show) {
  const bool wasVisible = CursorVisible();
  cursorCount_ += show ? 1 : -1;
  if (wasVisible != CursorVisible()) desktop_.SetPointerHidden(!CursorVisible());
}

void LinuxSystemApi::SetScreenSaverRunning(bool running) {
  running_ = running;
  if (running) desktop_.ResetIdleTimer();
}

}  // namespace saver::linux_platform
