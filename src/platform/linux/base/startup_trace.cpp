#include "platform/linux/base/startup_trace.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace saver::linux_platform {

namespace {

double ClockMs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// When the process started, on the boot-time clock (the kernel's start time, in ticks).
double ProcessStartMs() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::size_t end = text.rfind(')');
  if (end == std::string::npos) return 0;
  std::istringstream fields(text.substr(end + 2));
  std::string field;
  // Fields after the command name start at the 3rd; the start time is the 22nd.
  for (int i = 3; i < 22 && fields >> field; ++i) {
  }
  unsigned long long ticks = 0;
  fields >> ticks;
  return static_cast<double>(ticks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The moment times count from, in ms on the wall clock.
double OriginMs() {
  const char* given = std::getenv("FLASHSAVER_TRACE");
  char* end = nullptr;
  double ns = given != nullptr ? std::strtod(given, &end) : 0;
  if (end != given && end != nullptr && *end == '\0' && ns > 0) return ns / 1e6;
  return ProcessStartMs() + ClockMs(CLOCK_REALTIME) - ClockMs(CLOCK_BOOTTIME);
}

void Print(std::string_view what, double wallClockMs) {
  const std::string text = EscapedTraceText(what);
  std::fprintf(stderr, "flashsaver: +%.0f ms %s\n", wallClockMs - OriginMs(), text.c_str());
}

}  // namespace

std::string EscapedTraceText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f && c != '\\') {
      out += c;
      continue;
    }
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
    out += escaped;
  }
  return out;
}

bool StartupTraceEnabled() {
  return std::getenv("FLASHSAVER_TRACE") != nullptr;
}

void TraceStartup(std::string_view what) {
  if (StartupTraceEnabled()) Print(what, ClockMs(CLOCK_REALTIME));
}

void TraceStartupAt(std::string_view what, double wallClockMs) {
  if (StartupTraceEnabled()) Print(what, wallClockMs);
}

}  // namespace saver::linux_platform
