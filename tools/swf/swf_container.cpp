#include "swf/swf_container.h"

#include <zlib.h>

#include <stdexcept>

#include "swf/bit_writer.h"

namespace saver::swf {

std::string Tag(uint16_t code, const std::string& body) {
  BitWriter out;
  if (body.size() < 0x3f) {
    out.U16(static_cast<uint16_t>(code << 6 | body.size()));
  } else {
    out.U16(static_cast<uint16_t>(code << 6 | 0x3f));
    out.U32(static_cast<uint32_t>(body.size()));
  }
  out.Bytes(body);
  return out.Data();
}

namespace {

std::string StageRect(int width, int height) {
  BitWriter rect;
  int32_t right = width * 20, bottom = height * 20;
  int bits = BitWriter::SignedWidth({0, right, 0, bottom});
  rect.Bits(bits, 5);
  for (int32_t v : {0, right, 0, bottom}) rect.SignedBits(v, bits);
  return rect.Data();
}

std::string Deflate(const std::string& data) {
  uLongf size = compressBound(data.size());
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(data.data()), data.size(), 9) != Z_OK) {
    throw std::runtime_error("zlib compression failed");
  }
  out.resize(size);
  return out;
}

}  // namespace

std::string Movie(int version, int width, int height, double fps, uint16_t frameCount,
                  const std::string& tags, bool compress) {
  BitWriter body;
  body.Bytes(StageRect(width, height));
  body.U16(static_cast<uint16_t>(fps * 256.0 + 0.5));
  body.U16(frameCount);
  body.Bytes(tags);
  body.Bytes(Tag(kTagEnd, ""));

  BitWriter header;
  header.Bytes(compress ? "CWS" : "FWS");
  header.U8(static_cast<uint8_t>(version));
  header.U32(static_cast<uint32_t>(8 + body.Data().size()));
  return header.Data() + (compress ? Deflate(body.Data()) : body.Data());
}

}  // namespace saver::swf
