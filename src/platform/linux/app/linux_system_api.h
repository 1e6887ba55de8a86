#pragma once

#include <cstdint>
#include <optional>

#include "platform/linux/app/desktop_session.h"
#include "platform/linux/base/output_volume.h"
#include "platform/system_api.h"

namespace saver::linux_platform {

// The screen-saver services' system operations on Linux. There are no password libraries:
// locking is the desktop's business. The cursor display count and the running flag are this
// process's own and act on the desktop session; the wave-out volume is the program's own
// output volume.
class LinuxSystemApi : public ISystemApi {
 public:
  LinuxSystemApi(IDesktopSession& desktop, OutputVolume& volume)
      : desktop_(desktop), volume_(volume) {}

  IPasswordLibraries* PasswordLibraries() override { return nullptr; }
  void ShowCursor(bool show) override;
  void SetScreenSaverRunning(bool running) override;
  std::optional<uint32_t> WaveOutGetVolume() override { return volume_.WaveVolume(); }
  void WaveOutSetVolume(uint32_t volume) override { volume_.SetWaveVolume(volume); }

  int CursorCount() const { return cursorCount_; }
  bool CursorVisible() const { return cursorCount_ >= 0; }
  bool ScreenSaverRunning() const { return running_; }

 private:
  IDesktopSession& desktop_;
  OutputVolume& volume_;
  int cursorCount_ = 0;
  bool running_ = false;
};

}  // namespace saver::linux_platform
