#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace saver::swf {

// Writes SWF's bit-packed fields (most significant bit first) and little-endian integers.
class BitWriter {
 public:
  void Bits(uint32_t value, int count);
  void SignedBits(int32_t value, int count);
  void Align();
  void U8(uint8_t value);
  void U16(uint16_t value);
  void U32(uint32_t value);
  void Text(const std::string& text);  // zero-terminated
  void Bytes(const std::string& bytes);

  const std::string& Data() const { return data_; }

  // Bits needed to hold every value as a signed (two's complement) field.
  static int SignedWidth(std::initializer_list<int32_t> values);
  static int UnsignedWidth(uint32_t value);

 private:
  std::string data_;
  int usedBits_ = 0;  // bits used in the last byte; 0 when aligned
};

}  // namespace saver::swf
