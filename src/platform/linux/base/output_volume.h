#pragma once

#include <cstdint>
#include <vector>

namespace saver::linux_platform {

// The program's own sound output volume: what wave-out device 0 is on Linux (the desktop's
// master volume is never touched). Whatever plays sound follows it for as long as it lives.
class OutputVolume {
 public:
  static constexpr uint32_t kFullVolume = 0xFFFFFFFF;

  class Follower {
   public:
    virtual ~Follower() = default;
    // The new level, 0.0 (silent) to 1.0; called on every setting of the volume.
    virtual void OutputVolumeChanged(double level) = 0;
  };

  // Low 16 bits left, high 16 bits right, as wave-out volumes are.
  uint32_t WaveVolume() const { return wave_; }
  void SetWaveVolume(uint32_t volume);

  // The louder channel as a share of full output.
  double Level() const;

  // A follower leaves before it is destroyed.
  void Follow(Follower& follower);
  void Leave(Follower& follower);

 private:
  uint32_t wave_ = kFullVolume;
  std::vector<Follower*> followers_;
};

}  // namespace saver::linux_platform
