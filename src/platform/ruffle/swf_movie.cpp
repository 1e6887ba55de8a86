#include "platform/ruffle/swf_movie.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <limits>

namespace saver::ruffle {

namespace {

constexpr uint16_t kTagFileAttributes = 69;
constexpr uint8_t kActionScript3Flag = 0x08;
constexpr size_t kInflateStep = 64u << 10;

uint32_t ReadU32(std::string_view data, size_t at) {
  return static_cast<uint8_t>(data[at]) | static_cast<uint8_t>(data[at + 1]) << 8 |
         static_cast<uint8_t>(data[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(data[at + 3])) << 24;
}

uint16_t ReadU16(std::string_view data, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(data[at]) | static_cast<uint8_t>(data[at + 1])
                                                                    << 8);
}

void AppendU16(std::string& out, uint16_t value) {
  out.push_back(static_cast<char>(value & 0xff));
  out.push_back(static_cast<char>(value >> 8));
}

void AppendU32(std::string& out, uint32_t value) {
  AppendU16(out, value & 0xffff);
  AppendU16(out, value >> 16);
}

// Inflates at most limit bytes, growing the output as the data comes: a header's claim is
// never allocated up front. A stream longer than limit is cut there, as players do.
std::string Inflate(std::string_view compressed, size_t limit) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) throw SwfFormatError("cannot start inflating the movie");
  struct End {
    z_stream& stream;
    ~End() { inflateEnd(&stream); }
  } end{stream};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  std::string out;
  while (out.size() < limit) {
    const size_t before = out.size();
    const size_t step = std::min(limit - before, std::max(before, kInflateStep));
    out.resize(before + step);
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + before);
    stream.avail_out = static_cast<uInt>(step);
    const int result = inflate(&stream, Z_NO_FLUSH);
    out.resize(before + step - stream.avail_out);
    if (result == Z_STREAM_END) break;
    if (result != Z_OK) throw SwfFormatError("the compressed movie is damaged or truncated");
  }
  return out;
}

// Reads the stage rectangle, the frame rate and the frame count; returns the first tag's offset.
size_t ReadMovieHeader(SwfMovie& movie) {
  const std::string& body = movie.body;
  if (body.empty()) throw SwfFormatError("the movie has no header");
  int bits = static_cast<uint8_t>(body[0]) >> 3;
  size_t rectBytes = (5 + 4 * static_cast<size_t>(bits) + 7) / 8;
  if (body.size() < rectBytes + 4) throw SwfFormatError("the movie header is truncated");
  // Signed fields of up to 31 bits, widened so that no shift or sum can overflow.
  auto field = [&](int index) {
    int64_t value = 0;
    for (int i = 0; i < bits; ++i) {
      size_t bit = 5 + static_cast<size_t>(index) * bits + i;
      value = value << 1 | ((static_cast<uint8_t>(body[bit / 8]) >> (7 - bit % 8)) & 1);
    }
    if (bits > 0 && (value >> (bits - 1)) & 1) value -= int64_t{1} << bits;
    return value;
  };
  // Each field lies within +-2^30, so a difference fits in 32 bits.
  movie.widthTwips = static_cast<int32_t>(field(1) - field(0));
  movie.heightTwips = static_cast<int32_t>(field(3) - field(2));
  movie.frameRate = ReadU16(body, rectBytes) / 256.0;
  movie.frameCount = ReadU16(body, rectBytes + 2);
  return rectBytes + 4;
}

// Calls visit for each tag of the main timeline, up to and including End.
template <typename Visit>
void ForEachTag(std::string_view body, size_t at, Visit visit) {
  while (at < body.size()) {
    if (body.size() - at < 2) throw SwfFormatError("a tag header is truncated");
    SwfTag tag;
    tag.offset = static_cast<uint32_t>(at);
    uint16_t codeAndLength = ReadU16(body, at);
    tag.code = codeAndLength >> 6;
    tag.length = codeAndLength & 0x3f;
    tag.headerLength = 2;
    if (tag.length == 0x3f) {
      if (body.size() - at < 6) throw SwfFormatError("a tag header is truncated");
      tag.length = ReadU32(body, at + 2);
      tag.headerLength = 6;
    }
    if (tag.length > body.size() - at - tag.headerLength) {
      throw SwfFormatError("a tag runs past the end of the movie");
    }
    visit(tag);
    at += tag.headerLength + size_t{tag.length};
    if (tag.code == 0) break;
  }
}

// Counts first, within the limits, so the list is allocated once at its real size.
void ReadTags(SwfMovie& movie) {
  if (movie.body.size() > std::numeric_limits<uint32_t>::max()) {
    throw SwfFormatError("the movie is too large");
  }
  size_t tags = 0, frames = 0;
  ForEachTag(movie.body, movie.firstTag, [&](const SwfTag& tag) {
    if (++tags > kMaxSwfTags) throw SwfFormatError("the movie has too many tags");
    if (tag.code == kSwfTagShowFrame && ++frames > kMaxSwfFrames) {
      throw SwfFormatError("the movie has too many frames");
    }
  });
  movie.tags.reserve(tags);
  ForEachTag(movie.body, movie.firstTag, [&](const SwfTag& tag) { movie.tags.push_back(tag); });
}

bool HasActionScript3Flag(const SwfMovie& movie) {
  for (const SwfTag& tag : movie.tags) {
    if (tag.code == kSwfTagShowFrame) break;
    if (tag.code == kTagFileAttributes && tag.length >= 1) {
      return static_cast<uint8_t>(movie.body[tag.offset + tag.headerLength]) & kActionScript3Flag;
    }
  }
  return false;
}

}  // namespace

SwfMovie ParseSwf(std::string_view bytes, size_t maxSize) {
  if (bytes.size() < 8) throw SwfFormatError("too short for a SWF movie");
  if (bytes.size() > maxSize) throw SwfFormatError("the movie is too large");
  SwfMovie movie;
  std::string_view signature = bytes.substr(0, 3);
  if (signature != "FWS" && signature != "CWS") throw SwfFormatError("not a SWF movie");
  movie.compressed = signature == "CWS";
  movie.version = static_cast<uint8_t>(bytes[3]);
  uint32_t fileLength = ReadU32(bytes, 4);
  if (fileLength < 8) throw SwfFormatError("the movie's length is invalid");
  if (movie.compressed) {
    if (fileLength > maxSize) throw SwfFormatError("the movie is too large");
    movie.body = Inflate(bytes.substr(8), fileLength - 8);
  } else {
    // Trailing bytes past the stated length are not part of the movie.
    movie.body = std::string(bytes.substr(8, fileLength - 8));
  }
  movie.firstTag = ReadMovieHeader(movie);
  ReadTags(movie);
  movie.actionScript3 = HasActionScript3Flag(movie);
  return movie;
}

std::string FrameReportAction() {
  std::string push;
  push += '\0';
  push.append("FSCommand:frame", 16);  // with its terminating zero
  push += '\0';
  push += '\0';    // "" : the current timeline
  push += '\x01';  // a float: the property number of _currentframe
  AppendU32(push, std::bit_cast<uint32_t>(4.0f));

  std::string actions;
  actions += '\x96';  // Push
  AppendU16(actions, static_cast<uint16_t>(push.size()));
  actions += push;
  actions += '\x22';  // GetProperty
  actions += '\x9a';  // GetURL2
  AppendU16(actions, 1);
  actions += '\0';
  actions += '\0';  // end of actions
  return actions;
}

std::string ServedMovie(const SwfMovie& movie) {
  std::string report;
  size_t frames = 0;
  if (!movie.actionScript3) {
    const std::string action = FrameReportAction();
    AppendU16(report, static_cast<uint16_t>(kSwfTagDoAction << 6 | action.size()));
    report += action;
    frames = std::count_if(movie.tags.begin(), movie.tags.end(),
                           [](const SwfTag& tag) { return tag.code == kSwfTagShowFrame; });
  }
  const uint64_t length = 8 + uint64_t{movie.body.size()} + uint64_t{report.size()} * frames;
  if (length > std::numeric_limits<uint32_t>::max()) {
    throw SwfFormatError("the rewritten movie would be too large");
  }
  std::string out = "FWS";
  out.reserve(static_cast<size_t>(length));
  out += static_cast<char>(movie.version);
  AppendU32(out, static_cast<uint32_t>(length));
  size_t copied = 0;
  for (const SwfTag& tag : movie.tags) {
    if (report.empty() || tag.code != kSwfTagShowFrame) continue;
    out.append(movie.body, copied, tag.offset - copied);
    out += report;
    copied = tag.offset;
  }
  out.append(movie.body, copied, std::string::npos);
  return out;
}

}  // namespace saver::ruffle
