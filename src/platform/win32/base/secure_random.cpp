#include "platform/win32/base/secure_random.h"

#include "platform/win32/base/windows_api.h"

#include <ntsecapi.h>

#include <stdexcept>

namespace saver::win32_platform {

void FillSecureRandom(uint8_t* bytes, size_t count) {
  if (count > 0 && !RtlGenRandom(bytes, static_cast<ULONG>(count))) {
    throw std::runtime_error("no secure random bytes");
  }
}

}  // namespace saver::win32_platform
