#pragma once

#include <cstdint>

namespace saver {

// The wave-out volume read by the last mute, written back by the restore.
struct TServicesState {
  uint32_t SavedWaveVolume = 0;
};

}  // namespace saver
