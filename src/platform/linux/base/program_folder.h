#pragma once

#include <string>

namespace saver::linux_platform {

// The folder of the running program's file, links resolved; empty when it cannot be read.
// Files the program ships with (Ruffle, the web module) live beside it.
std::string ProgramFolder();

}  // namespace saver::linux_platform
