#include "platform/linux/app/linux_system_api.h"

#include <algorithm>
#include <utility>

namespace saver::linux_platform {

void LinuxSystemApi::ShowCursor(bool show) {
  bool wasVisible = CursorVisible();
  cursorCount_ += show ? 1 : -1;
  if (wasVisible != CursorVisible() && cursorHandler_) cursorHandler_(CursorVisible());
}

void LinuxSystemApi::SetScreenSaverRunning(bool running) {
  running_ = running;
  if (runningHandler_) runningHandler_(running);
}

void LinuxSystemApi::WaveOutSetVolume(uint32_t volume) {
  volume_ = volume;
  if (volumeHandler_) volumeHandler_(OutputVolume());
}

double LinuxSystemApi::OutputVolume() const {
  uint32_t louder = std::max(volume_ & 0xFFFF, volume_ >> 16);
  return louder / 65535.0;
}

void LinuxSystemApi::OnCursorVisibility(std::function<void(bool)> handler) {
  cursorHandler_ = std::move(handler);
}

void LinuxSystemApi::OnRunning(std::function<void(bool)> handler) {
  runningHandler_ = std::move(handler);
}

void LinuxSystemApi::OnVolume(std::function<void(double)> handler) {
  volumeHandler_ = std::move(handler);
}

}  // namespace saver::linux_platform
