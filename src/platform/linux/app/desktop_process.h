#pragma once

#include "platform/linux/app/x11_desktop.h"
#include "platform/linux/base/linux_process.h"

namespace saver::linux_platform {

// The process on the X11 desktop: the foreground window is the desktop's active window.
class DesktopProcess : public LinuxProcess {
 public:
  using LinuxProcess::LinuxProcess;

  WindowHandle GetForegroundWindow() override { return GetX11ForegroundWindow(); }
  void SetForegroundWindow(WindowHandle window) override { SetX11ForegroundWindow(window); }
};

}  // namespace saver::linux_platform
