#include <zlib.h>

#include "platform/ruffle/swf_movie.h"
#include "platform/ruffle/swf_streams.h"

namespace saver::ruffle {

DecodedStream Inflate(std::string_view compressed, size_t limit) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) throw SwfFormatError("cannot start inflating the movie");
  struct End {
    z_stream& stream;
    ~End() { inflateEnd(&stream); }
  } end{stream};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  return DecodeGrowing(limit, [&](char* room, size_t size, size_t& produced) {
    stream.next_out = reinterpret_cast<Bytef*>(room);
    stream.avail_out = static_cast<uInt>(size);
    const int result = inflate(&stream, Z_NO_FLUSH);
    produced = size - stream.avail_out;
    if (result == Z_STREAM_END) return DecodeStep::End;
    return result == Z_OK ? DecodeStep::More : DecodeStep::Stop;
  });
}

}  // namespace saver::ruffle
