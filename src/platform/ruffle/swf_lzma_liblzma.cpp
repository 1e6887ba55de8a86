// The LZMA decoder of the Linux build: liblzma.
#include <lzma.h>

#include "platform/ruffle/swf_lzma_settings.h"
#include "platform/ruffle/swf_movie.h"
#include "platform/ruffle/swf_streams.h"

namespace saver::ruffle {

DecodedStream DecodeLzma(std::string_view props, std::string_view data, size_t limit) {
  const LzmaSettings settings = ReadLzmaSettings(props, limit);
  lzma_options_lzma options{};
  options.dict_size = settings.dictionarySize;
  options.lc = settings.lc;
  options.lp = settings.lp;
  options.pb = settings.pb;
  // The size is known, and some writers end with an end marker anyway.
  options.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
  options.ext_size_low = static_cast<uint32_t>(uint64_t{limit} & 0xffffffffu);
  options.ext_size_high = static_cast<uint32_t>(uint64_t{limit} >> 32);
  const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_raw_decoder(&stream, filters) != LZMA_OK) {
    throw SwfFormatError("cannot start decoding the movie");
  }
  struct End {
    lzma_stream& stream;
    ~End() { lzma_end(&stream); }
  } end{stream};
  stream.next_in = reinterpret_cast<const uint8_t*>(data.data());
  stream.avail_in = data.size();
  return DecodeGrowing(limit, [&](char* room, size_t size, size_t& produced) {
    stream.next_out = reinterpret_cast<uint8_t*>(room);
    stream.avail_out = size;
    const lzma_ret result = lzma_code(&stream, LZMA_FINISH);
    produced = size - stream.avail_out;
    if (result == LZMA_STREAM_END) return DecodeStep::End;
    return result == LZMA_OK ? DecodeStep::More : DecodeStep::Stop;
  });
}

}  // namespace saver::ruffle
