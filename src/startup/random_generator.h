#pragma once

#include <cstdint>

namespace saver {

// The process's pseudo-random generator: a linear congruential generator, seeded once at
// start-up from the clock.
class TRandomGenerator {
 public:
  void Seed(uint32_t seed) { state_ = seed; }

  // A position from 0 to range - 1, uniformly; 0 when range is not positive.
  int32_t Next(int32_t range) {
    state_ = state_ * 0x08088405u + 1u;
    if (range <= 0) return 0;
    return static_cast<int32_t>((static_cast<uint64_t>(state_) * static_cast<uint32_t>(range)) >>
                                32);
  }

 private:
  uint32_t state_ = 0;
};

}  // namespace saver
