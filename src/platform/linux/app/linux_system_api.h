#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/system_api.h"

namespace saver::linux_platform {

// The screen-saver services' system operations on Linux. There are no password libraries:
// locking is the desktop's business. The running flag, the cursor display count and the
// wave-out volume belong to this process: the volume is the player's own output volume, handed
// to whoever plays the sound.
class LinuxSystemApi : public ISystemApi {
 public:
  static constexpr uint32_t kFullVolume = 0xFFFFFFFF;

  IPasswordLibraries* PasswordLibraries() override { return nullptr; }
  void ShowCursor(bool show) override;
  void SetScreenSaverRunning(bool running) override;
  std::optional<uint32_t> WaveOutGetVolume() override { return volume_; }
  void WaveOutSetVolume(uint32_t volume) override;

  int CursorCount() const { return cursorCount_; }
  bool CursorVisible() const { return cursorCount_ >= 0; }
  bool ScreenSaverRunning() const { return running_; }

  // The volume as a share of full output: the louder channel, 0.0 to 1.0.
  double OutputVolume() const;

  // Called when the cursor turns visible or hidden, on every setting of the running flag,
  // and when the volume changes.
  void OnCursorVisibility(std::function<void(bool visible)> handler);
  void OnRunning(std::function<void(bool running)> handler);
  void OnVolume(std::function<void(double volume)> handler);

 private:
  int cursorCount_ = 0;
  bool running_ = false;
  uint32_t volume_ = kFullVolume;
  std::function<void(bool)> cursorHandler_;
  std::function<void(bool)> runningHandler_;
  std::function<void(double)> volumeHandler_;
};

}  // namespace saver::linux_platform
