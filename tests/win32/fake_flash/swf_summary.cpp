#include "swf_summary.h"

namespace fake_flash {
namespace {

constexpr int kShowFrame = 1;
constexpr int kSetBackgroundColor = 9;
constexpr int kDoAction = 12;
constexpr uint8_t kActionStop = 0x07;

uint32_t U16(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8);
}

uint32_t U32(const std::string& b, size_t at) {
  return U16(b, at) | (U16(b, at + 2) << 16);
}

}  // namespace

std::optional<SwfSummary> ReadSwfSummary(const std::string& b) {
  if (b.size() < 21 || b.compare(0, 3, "FWS") != 0) return std::nullopt;
  SwfSummary movie;
  const int bits = static_cast<uint8_t>(b[8]) >> 3;
  size_t at = 8 + (5 + 4 * bits + 7) / 8;
  if (at + 4 > b.size()) return std::nullopt;
  movie.frameRate = static_cast<uint8_t>(b[at + 1]) + static_cast<uint8_t>(b[at]) / 256.0;
  movie.frameCount = static_cast<int32_t>(U16(b, at + 2));
  at += 4;
  int32_t frame = 0;
  while (at + 2 <= b.size()) {
    const uint32_t header = U16(b, at);
    at += 2;
    const uint32_t code = header >> 6;
    size_t length = header & 0x3F;
    if (length == 0x3F) {
      if (at + 4 > b.size()) break;
      length = U32(b, at);
      at += 4;
    }
    if (at + length > b.size()) break;
    if (code == 0) break;
    if (code == kShowFrame) ++frame;
    if (code == kSetBackgroundColor && length >= 3) {
      movie.background = (static_cast<uint8_t>(b[at]) << 16) |
                         (static_cast<uint8_t>(b[at + 1]) << 8) | static_cast<uint8_t>(b[at + 2]);
    }
    if (code == kDoAction && length > 0 && static_cast<uint8_t>(b[at]) == kActionStop &&
        !movie.stopFrame) {
      movie.stopFrame = frame;
    }
    at += length;
  }
  return movie;
}

}  // namespace fake_flash
