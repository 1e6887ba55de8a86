#include "platform/linux/base/output_volume.h"

#include <algorithm>

namespace saver::linux_platform {

void OutputVolume::SetWaveVolume(uint32_t volume) {
  wave_ = volume;
  // A copy: a follower may leave while it is told.
  const std::vector<Follower*> followers = followers_;
  for (Follower* follower : followers) follower->OutputVolumeChanged(Level());
}

double OutputVolume::Level() const {
  const uint32_t louder = std::max(wave_ & 0xFFFF, wave_ >> 16);
  return louder / 65535.0;
}

void OutputVolume::Follow(Follower& follower) {
  if (std::find(followers_.begin(), followers_.end(), &follower) == followers_.end()) {
    followers_.push_back(&follower);
  }
}

void OutputVolume::Leave(Follower& follower) {
  std::erase(followers_, &follower);
}

}  // namespace saver::linux_platform
