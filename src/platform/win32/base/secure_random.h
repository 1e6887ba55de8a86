#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace saver::win32_platform {

// Fills bytes from the system's secure random source (RtlGenRandom, in advapi32 since Windows
// XP, which the program imports already). Throws std::runtime_error when there are none.
void FillSecureRandom(uint8_t* bytes, size_t count);

template <size_t N>
std::array<uint8_t, N> SecureRandomBytes() {
  std::array<uint8_t, N> bytes{};
  FillSecureRandom(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace saver::win32_platform
