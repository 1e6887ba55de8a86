#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace saver::ruffle {

// What a compressed movie's stream gave: the bytes decoded, at most the limit asked for, the
// output growing as the data comes (a header's claim is never allocated up front). A stream
// that ends early or turns out damaged gives what was decoded before that point.
struct DecodedStream {
  std::string bytes;
  bool whole = false;  // the stream reached its end, or the limit
};

inline constexpr size_t kDecodeStep = 64u << 10;

// How one call of a decoder went.
enum class DecodeStep { More, End, Stop };  // Stop: cut short or damaged

// Runs decode(room, size, produced) on ever larger free room at the end of the output, until
// the output holds limit bytes or decode says End or Stop: the output doubles at most, so a
// header's claim is never allocated up front.
template <typename Decode>
DecodedStream DecodeGrowing(size_t limit, Decode decode) {
  DecodedStream out;
  while (out.bytes.size() < limit) {
    const size_t before = out.bytes.size();
    const size_t room = std::min(limit - before, std::max(before, kDecodeStep));
    out.bytes.resize(before + room);
    size_t produced = 0;
    const DecodeStep step = decode(out.bytes.data() + before, room, produced);
    out.bytes.resize(before + produced);
    if (step == DecodeStep::End) break;
    if (step == DecodeStep::Stop) return out;  // what came before stays
  }
  out.whole = true;
  return out;
}

// A CWS movie's zlib stream.
DecodedStream Inflate(std::string_view compressed, size_t limit);

// A ZWS movie's raw LZMA stream: props is the 5 bytes of its settings (lc/lp/pb, then the
// dictionary size), data the stream after them. The dictionary is never made larger than the
// limit. Throws SwfFormatError for settings the decoder does not take. Linux decodes with
// liblzma, Windows with the LZMA SDK's decoder; both behave as told here.
DecodedStream DecodeLzma(std::string_view props, std::string_view data, size_t limit);

}  // namespace saver::ruffle
