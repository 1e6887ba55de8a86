#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace saver {

// Fills bytes from the system's secure random source; each platform gives its own. Throws
// std::runtime_error when there are none to be had.
void FillSecureRandom(uint8_t* bytes, size_t count);

template <size_t N>
std::array<uint8_t, N> SecureRandomBytes() {
  std::array<uint8_t, N> bytes{};
  FillSecureRandom(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace saver
