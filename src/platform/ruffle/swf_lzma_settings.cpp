#include "platform/ruffle/swf_lzma_settings.h"

#include <algorithm>

#include "platform/ruffle/swf_movie.h"

namespace saver::ruffle {

LzmaSettings ReadLzmaSettings(std::string_view props, size_t limit) {
  constexpr size_t kMinDictionary = 4096;
  if (props.size() != 5) throw SwfFormatError("its LZMA settings are truncated");
  uint32_t packed = static_cast<uint8_t>(props[0]);
  if (packed >= 9 * 5 * 5) throw SwfFormatError("its LZMA settings are invalid");
  LzmaSettings settings;
  settings.lc = packed % 9;
  packed /= 9;
  settings.lp = packed % 5;
  settings.pb = packed / 5;
  // As liblzma's LZMA1 takes them; Flash writes 3 and 0.
  if (settings.lc + settings.lp > 4) throw SwfFormatError("its LZMA settings are not supported");
  uint32_t dictionary = 0;
  for (int i = 4; i >= 1; --i) dictionary = dictionary << 8 | static_cast<uint8_t>(props[i]);
  const size_t ceiling = std::max(kMinDictionary, std::min<size_t>(limit, UINT32_MAX));
  settings.dictionarySize =
      static_cast<uint32_t>(std::clamp<size_t>(dictionary, kMinDictionary, ceiling));
  return settings;
}

}  // namespace saver::ruffle
