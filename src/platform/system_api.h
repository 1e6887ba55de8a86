#pragma once

#include <cstdint>
#include <optional>

#include "platform/password_libraries.h"

namespace saver {

// The system operations the screen-saver services stand on. None of them throws.
class ISystemApi {
 public:
  virtual ~ISystemApi() = default;

  // The system's password libraries, or nullptr on a system that has none (locking is then
  // the desktop's business): the services ask no password and change none.
  virtual IPasswordLibraries* PasswordLibraries() = 0;

  // One step up (true) or down (false) of the cursor display count.
  virtual void ShowCursor(bool show) = 0;

  // The system's screen-saver-running flag.
  virtual void SetScreenSaverRunning(bool running) = 0;

  // Volume of wave-out device 0: low 16 bits left, high 16 bits right. Failures are silent;
  // a failed read returns nullopt.
  virtual std::optional<uint32_t> WaveOutGetVolume() = 0;
  virtual void WaveOutSetVolume(uint32_t volume) = 0;
};

}  // namespace saver
