#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/window_handle.h"

namespace saver {

using LibraryHandle = void*;

// The system operations the screen-saver services stand on. None of them throws.
class ISystemApi {
 public:
  virtual ~ISystemApi() = default;

  // The system directory, or "" when it cannot be read.
  virtual std::string GetSystemDirectory() = 0;

  // Loads a library by full path; nullptr when it does not load.
  virtual LibraryHandle LoadLibrary(const std::string& path) = 0;
  virtual void FreeLibrary(LibraryHandle library) = 0;

  // Looks up the export and, when it exists, calls it and returns its result; nullopt when
  // the library has no such export.
  virtual std::optional<int32_t> CallPwdChangePassword(LibraryHandle library,
                                                       const std::string& provider,
                                                       WindowHandle owner) = 0;
  virtual std::optional<bool> CallVerifyScreenSavePwd(LibraryHandle library,
                                                      WindowHandle owner) = 0;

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
