#pragma once

#include <sys/types.h>

#include <vector>

namespace saver::linux_platform {

// The processes this one started and theirs in turn (the web engine's helpers), from /proc;
// a child before its own children.
std::vector<pid_t> DescendantProcesses();

// Ends every process DescendantProcesses() lists with SIGKILL, then this one with the status,
// at once: nothing runs on the way out. For a run whose owner has asked it to end and waits.
[[noreturn]] void EndWithDescendants(int status);

}  // namespace saver::linux_platform
