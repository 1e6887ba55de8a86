#include "swf/swf_container.h"

#include <lzma/LzmaEnc.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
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

void* Allocate(void*, size_t size) {
  return size == 0 ? nullptr : std::malloc(size);
}
void Release(void*, void* address) {
  std::free(address);
}

}  // namespace

std::string LzmaStream(const std::string& data, bool endMark) {
  ISzAlloc allocator = {&Allocate, &Release};
  CLzmaEncProps props;
  LzmaEncProps_Init(&props);
  props.level = 5;
  props.dictSize = 1u << 20;
  SizeT size = data.size() + data.size() / 3 + 128;
  std::string out(size, '\0');
  Byte settings[LZMA_PROPS_SIZE];
  SizeT settingsSize = LZMA_PROPS_SIZE;
  if (LzmaEncode(reinterpret_cast<Byte*>(out.data()), &size,
                 reinterpret_cast<const Byte*>(data.data()), data.size(), &props, settings,
                 &settingsSize, endMark ? 1 : 0, nullptr, &allocator, &allocator) != SZ_OK) {
    throw std::runtime_error("LZMA compression failed");
  }
  out.resize(size);
  return std::string(reinterpret_cast<const char*>(settings), settingsSize) + out;
}

std::string Movie(int version, int width, int height, double fps, uint16_t frameCount,
                  const std::string& tags, Packing packing) {
  BitWriter body;
  body.Bytes(StageRect(width, height));
  body.U16(static_cast<uint16_t>(fps * 256.0 + 0.5));
  body.U16(frameCount);
  body.Bytes(tags);
  body.Bytes(Tag(kTagEnd, ""));

  BitWriter header;
  const char* signature = packing == Packing::Zlib   ? "CWS"
                          : packing == Packing::Lzma ? "ZWS"
                                                     : "FWS";
  header.Bytes(signature);
  header.U8(static_cast<uint8_t>(version));
  header.U32(static_cast<uint32_t>(8 + body.Data().size()));
  switch (packing) {
    case Packing::None:
      return header.Data() + body.Data();
    case Packing::Zlib:
      return header.Data() + Deflate(body.Data());
    case Packing::Lzma: {
      const std::string packed = LzmaStream(body.Data(), false);
      header.U32(static_cast<uint32_t>(packed.size() - LZMA_PROPS_SIZE));
      return header.Data() + packed;
    }
  }
  return {};
}

std::string CutShort(const std::string& movie, double fraction) {
  const double kept = std::clamp(fraction, 0.0, 1.0) * static_cast<double>(movie.size());
  return movie.substr(0, static_cast<size_t>(kept));
}

}  // namespace saver::swf
