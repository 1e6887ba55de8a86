#include "platform/secure_random.h"

#include "platform/win32/base/windows_api.h"

#include <ntsecapi.h>

#include <stdexcept>

namespace saver {

// RtlGenRandom: in advapi32 since Windows XP, which the program imports already (bcrypt.dll
// would stop the program loading on older systems).
void FillSecureRandom(uint8_t* bytes, size_t count) {
  if (count > 0 && !RtlGenRandom(bytes, static_cast<ULONG>(count))) {
    throw std::runtime_error("no secure random bytes");
  }
}

}  // namespace saver
