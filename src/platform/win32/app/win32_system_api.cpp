#include "platform/win32/app/win32_system_api.h"

#include "platform/win32/base/windows_api.h"

#include <mmsystem.h>

namespace saver::win32_platform {

void Win32SystemApi::ShowCursor(bool show) {
  ::ShowCursor(show ? TRUE : FALSE);
}

void Win32SystemApi::SetScreenSaverRunning(bool running) {
  UINT previous = 0;  // ignored
  SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, running ? TRUE : FALSE, &previous, 0);
}

std::optional<uint32_t> Win32SystemApi::WaveOutGetVolume() {
  DWORD volume = 0;
  // Device 0 is passed in place of a handle.
  if (waveOutGetVolume(reinterpret_cast<HWAVEOUT>(0), &volume) != MMSYSERR_NOERROR) {
    return std::nullopt;
  }
  return volume;
}

void Win32SystemApi::WaveOutSetVolume(uint32_t volume) {
  waveOutSetVolume(reinterpret_cast<HWAVEOUT>(0), volume);
}

}  // namespace saver::win32_platform
