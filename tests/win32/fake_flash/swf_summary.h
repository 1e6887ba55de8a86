#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fake_flash {

// What the stand-in control needs of a movie: the header's frame rate and count, the
// background color, and the frame whose actions stop the movie (if any). Only uncompressed
// ("FWS") movies are read.
struct SwfSummary {
  double frameRate = 12;
  int32_t frameCount = 1;
  uint32_t background = 0xFFFFFF;  // 0x00RRGGBB
  std::optional<int32_t> stopFrame;
};

std::optional<SwfSummary> ReadSwfSummary(const std::string& bytes);

}  // namespace fake_flash
