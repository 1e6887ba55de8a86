#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace saver::ruffle {

// The 5 bytes that open a raw LZMA stream, read and checked the same for every decoder.
struct LzmaSettings {
  uint32_t lc = 0;  // literal context bits
  uint32_t lp = 0;  // literal position bits; lc + lp is at most 4
  uint32_t pb = 0;  // position bits, 0 to 4
  // The stream's own, but never above the output's limit (no match can reach further back
  // than what has been decoded) nor below 4 KB.
  uint32_t dictionarySize = 0;
};

// Throws SwfFormatError for a settings byte no LZMA stream has, or lc + lp above 4.
LzmaSettings ReadLzmaSettings(std::string_view props, size_t limit);

}  // namespace saver::ruffle
