#include "swf/bit_writer.h"

namespace saver::swf {

void BitWriter::Bits(uint32_t value, int count) {
  for (int i = count - 1; i >= 0; --i) {
    if (usedBits_ == 0) data_.push_back('\0');
    if ((value >> i) & 1u) data_.back() = static_cast<char>(data_.back() | (0x80 >> usedBits_));
    usedBits_ = (usedBits_ + 1) % 8;
  }
}

void BitWriter::SignedBits(int32_t value, int count) {
  Bits(static_cast<uint32_t>(value) & (count >= 32 ? ~0u : ((1u << count) - 1)), count);
}

void BitWriter::Align() {
  usedBits_ = 0;
}

void BitWriter::U8(uint8_t value) {
  Align();
  data_.push_back(static_cast<char>(value));
}

void BitWriter::U16(uint16_t value) {
  U8(value & 0xff);
  U8(value >> 8);
}

void BitWriter::U32(uint32_t value) {
  U16(value & 0xffff);
  U16(value >> 16);
}

void BitWriter::Text(const std::string& text) {
  Align();
  data_ += text;
  data_.push_back('\0');
}

void BitWriter::Bytes(const std::string& bytes) {
  Align();
  data_ += bytes;
}

int BitWriter::SignedWidth(std::initializer_list<int32_t> values) {
  int width = 1;
  for (int32_t v : values) {
    int needed = 1;
    while (needed < 32 && (v < -(1 << (needed - 1)) || v > (1 << (needed - 1)) - 1)) ++needed;
    if (needed > width) width = needed;
  }
  return width;
}

int BitWriter::UnsignedWidth(uint32_t value) {
  int width = 0;
  while (width < 32 && (value >> width) != 0) ++width;
  return width;
}

}  // namespace saver::swf
