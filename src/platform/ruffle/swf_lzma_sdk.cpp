// The LZMA decoder of the Windows build: the LZMA SDK's, from Debian's lzma-dev (mingw-w64 has
// no liblzma in Debian).
#include <lzma/LzmaDec.h>

#include <cstdlib>

#include "platform/ruffle/swf_lzma_settings.h"
#include "platform/ruffle/swf_movie.h"
#include "platform/ruffle/swf_streams.h"

namespace saver::ruffle {

namespace {

void* Allocate(void*, size_t size) {
  return size == 0 ? nullptr : std::malloc(size);
}
void Release(void*, void* address) {
  std::free(address);
}
ISzAlloc kAllocator = {&Allocate, &Release};

// The stream's settings again, with the dictionary bounded as the settings say.
void EncodeSettings(const LzmaSettings& settings, Byte out[LZMA_PROPS_SIZE]) {
  out[0] = static_cast<Byte>((settings.pb * 5 + settings.lp) * 9 + settings.lc);
  for (int i = 0; i < 4; ++i) out[1 + i] = static_cast<Byte>(settings.dictionarySize >> (8 * i));
}

}  // namespace

DecodedStream DecodeLzma(std::string_view props, std::string_view data, size_t limit) {
  Byte settings[LZMA_PROPS_SIZE];
  EncodeSettings(ReadLzmaSettings(props, limit), settings);
  CLzmaDec decoder;
  LzmaDec_Construct(&decoder);
  if (LzmaDec_Allocate(&decoder, settings, LZMA_PROPS_SIZE, &kAllocator) != SZ_OK) {
    throw SwfFormatError("cannot start decoding the movie");
  }
  struct End {
    CLzmaDec& decoder;
    ~End() { LzmaDec_Free(&decoder, &kAllocator); }
  } end{decoder};
  LzmaDec_Init(&decoder);
  const auto* in = reinterpret_cast<const Byte*>(data.data());
  size_t left = data.size();
  return DecodeGrowing(limit, [&](char* room, size_t size, size_t& produced) {
    SizeT made = size, consumed = left;
    ELzmaStatus status = LZMA_STATUS_NOT_SPECIFIED;
    const SRes result = LzmaDec_DecodeToBuf(&decoder, reinterpret_cast<Byte*>(room), &made, in,
                                            &consumed, LZMA_FINISH_ANY, &status);
    produced = made;
    in += consumed;
    left -= consumed;
    if (result != SZ_OK) return DecodeStep::Stop;
    if (status == LZMA_STATUS_FINISHED_WITH_MARK) return DecodeStep::End;
    return made < size ? DecodeStep::Stop : DecodeStep::More;  // Stop: the data ran out
  });
}

}  // namespace saver::ruffle
