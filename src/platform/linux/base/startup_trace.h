#pragma once

#include <string>
#include <string_view>

namespace saver::linux_platform {

// Start-up timeline for measuring: when FLASHSAVER_TRACE is set, each call prints
// "flashsaver: +<ms> <what>" on stderr, in milliseconds since the moment FLASHSAVER_TRACE
// gives (nanoseconds since 1970, as `date +%s%N` prints it), or else since the process
// started by the kernel's count (which can be off by a few hundred ms in a virtual machine).
bool StartupTraceEnabled();
void TraceStartup(std::string_view what);

// The same for an event that happened at wallClockMs (milliseconds since 1970, as a web
// page's Date.now() gives it), reported later.
void TraceStartupAt(std::string_view what, double wallClockMs);

// What a trace line shows of the text: control characters and backslashes as \xNN, since the
// page's events can carry names a movie chose, which must not steer the terminal.
std::string EscapedTraceText(std::string_view text);

}  // namespace saver::linux_platform
