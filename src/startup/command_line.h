#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/process.h"
#include "startup/startup_state.h"

namespace saver {

// Parameters 1, 2, ... of a command line whose first word is the program's name: words are
// separated by runs of codes 1 to 32, a pair of double quotes at the start of a word is
// skipped, a double quote inside a word opens a quoted run up to the next one (or the end),
// and a NUL ends the line. The list stops before the first empty parameter.
std::vector<std::string> SplitParameters(std::string_view commandLine);

// Sets SaverMode, ParentWindow and PreviousForeground from the process's command line.
void ParseCommandLine(TStartupState& startup, IProcess& process);

}  // namespace saver
