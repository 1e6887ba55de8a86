#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace saver::linux_platform {

// Fills bytes from the kernel's secure random source (getrandom). Throws std::runtime_error
// when there are none to be had.
void FillSecureRandom(uint8_t* bytes, size_t count);

template <size_t N>
std::array<uint8_t, N> SecureRandomBytes() {
  std::array<uint8_t, N> bytes{};
  FillSecureRandom(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace saver::linux_platform
