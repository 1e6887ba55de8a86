#include <zlib.h>

#include <algorithm>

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
  DecodedStream out;
  while (out.bytes.size() < limit) {
    const size_t before = out.bytes.size();
    const size_t step = std::min(limit - before, std::max(before, kDecodeStep));
    out.bytes.resize(before + step);
    stream.next_out = reinterpret_cast<Bytef*>(out.bytes.data() + before);
    stream.avail_out = static_cast<uInt>(step);
    const int result = inflate(&stream, Z_NO_FLUSH);
    out.bytes.resize(before + step - stream.avail_out);
    if (result == Z_STREAM_END) break;
    if (result != Z_OK) return out;  // cut short or damaged: what came before stays
  }
  out.whole = true;
  return out;
}

}  // namespace saver::ruffle
