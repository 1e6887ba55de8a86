#include "platform/linux/app/desktop_session.h"

#include "platform/linux/app/x11_desktop.h"

namespace saver::linux_platform {

void X11DesktopSession::SetPointerHidden(bool hidden) {
  linux_platform::SetPointerHidden(hidden);
}

void X11DesktopSession::ResetIdleTimer() {
  ResetDesktopIdleTimer();
}

}  // namespace saver::linux_platform
