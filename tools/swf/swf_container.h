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

// One tag: its record header (the long form when the body needs it) and its body.
std::string Tag(uint16_t code, const std::string& body);

// A whole movie: header, the given tags and a closing End tag. The frame rate is stored as
// 8.8 fixed point. compress: a CWS movie, everything after the first 8 bytes zlib-compressed.
std::string Movie(int version, int width, int height, double fps, uint16_t frameCount,
                  const std::string& tags, bool compress);

}  // namespace saver::swf
