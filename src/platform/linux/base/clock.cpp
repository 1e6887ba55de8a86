#include <sys/time.h>

#include <cstdint>

namespace saver::linux_platform {

// Milliseconds since midnight (UTC) of the current time of day.
uint32_t MillisecondsSinceMidnightUtc() {
  timeval now{};
  gettimeofday(&now, nullptr);
  return static_cast<uint32_t>((now.tv_sec % 86400) * 1000 + now.tv_usec / 1000);
}

}  // namespace saver::linux_platform
