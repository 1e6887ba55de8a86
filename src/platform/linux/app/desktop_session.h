#pragma once

namespace saver::linux_platform {

// What the saver changes on the desktop while it plays.
class IDesktopSession {
 public:
  virtual ~IDesktopSession() = default;

  // Hides or shows the pointer over the screen; calls alternate.
  virtual void SetPointerHidden(bool hidden) = 0;

  // Counts as user activity, so the desktop's own blanking does not start.
  virtual void ResetIdleTimer() = 0;
};

// The X11 desktop GTK has open; without a display it does nothing.
class X11DesktopSession final : public IDesktopSession {
 public:
  void SetPointerHidden(bool hidden) override;
  void ResetIdleTimer() override;
};

}  // namespace saver::linux_platform
