#pragma once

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

// A CWS movie's zlib stream.
DecodedStream Inflate(std::string_view compressed, size_t limit);

// A ZWS movie's raw LZMA stream: props is the 5 bytes of its settings (lc/lp/pb, then the
// dictionary size), data the stream after them. The dictionary is never made larger than the
// limit. Throws SwfFormatError for settings the decoder does not take. Linux decodes with
// liblzma, Windows with the LZMA SDK's decoder; both behave as told here.
DecodedStream DecodeLzma(std::string_view props, std::string_view data, size_t limit);

}  // namespace saver::ruffle
