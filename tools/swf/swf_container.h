#pragma once

#include <cstdint>
#include <string>

namespace saver::swf {

// Tag codes the writer uses.
enum TagCode : uint16_t {
  kTagEnd = 0,
  kTagShowFrame = 1,
  kTagDefineShape = 2,
  kTagSetBackgroundColor = 9,
  kTagDoAction = 12,
  kTagPlaceObject2 = 26,
  kTagDefineSprite = 39,
  kTagFileAttributes = 69,
};

// How a movie's data after its first 8 bytes is stored: FWS, CWS (zlib) or ZWS (LZMA).
enum class Packing { None, Zlib, Lzma };

// One tag: its record header (the long form when the body needs it) and its body.
std::string Tag(uint16_t code, const std::string& body);

// A whole movie: header, the given tags and a closing End tag. The frame rate is stored as
// 8.8 fixed point. A ZWS movie holds its LZMA data's length and the encoder's 5 bytes of
// settings after the file length, then the raw LZMA stream (no end marker), as Flash writes it.
std::string Movie(int version, int width, int height, double fps, uint16_t frameCount,
                  const std::string& tags, Packing packing);

// A raw LZMA stream with its 5 bytes of settings in front, with or without the end marker
// that some writers add although the length is known.
std::string LzmaStream(const std::string& data, bool endMark);

// The movie's first bytes only, as an unfinished download leaves it: fraction 0 to 1.
std::string CutShort(const std::string& movie, double fraction);

}  // namespace saver::swf
