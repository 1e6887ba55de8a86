#include "platform/linux/gui/startup_trace.h"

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

void Print(std::string_view what, double bootMs) {
  std::fprintf(stderr, "flashsaver: +%.0f ms %.*s\n", bootMs - ProcessStartMs(),
               static_cast<int>(what.size()), what.data());
}

}  // namespace

bool StartupTraceEnabled() {
  return std::getenv("FLASHSAVER_TRACE") != nullptr;
}

void TraceStartup(std::string_view what) {
  if (StartupTraceEnabled()) Print(what, ClockMs(CLOCK_BOOTTIME));
}

void TraceStartupAt(std::string_view what, double wallClockMs) {
  if (!StartupTraceEnabled()) return;
  double bootNow = ClockMs(CLOCK_BOOTTIME);
  Print(what, bootNow - (ClockMs(CLOCK_REALTIME) - wallClockMs));
}

}  // namespace saver::linux_platform
