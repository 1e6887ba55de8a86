// The command line: any line splits without fault, and the arguments of a Linux start, joined
// into one line and split again by the Windows rules, come back as given (less their double
// quotes, which no parameter can hold, and less the empty ones).
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "platform/linux/base/linux_process.h"
#include "startup/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace saver;
  using namespace saver::fuzz;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const std::string& parameter : SplitParameters(bytes)) {
    Check(!parameter.empty(), "no parameter is empty");
  }

  // The input's NUL bytes separate the arguments, as in argv.
  linux_platform::ProcessStart start;
  size_t from = 0;
  while (from <= bytes.size()) {
    size_t end = bytes.find('\0', from);
    if (end == std::string_view::npos) end = bytes.size();
    start.arguments.emplace_back(bytes.substr(from, end - from));
    from = end + 1;
  }
  start.searchPath = "";
  start.currentFolder = "/";
  std::vector<std::string> expected;
  for (size_t i = 1; i < start.arguments.size(); ++i) {
    std::string argument = start.arguments[i];
    std::erase(argument, '"');
    if (!argument.empty()) expected.push_back(argument);
  }
  linux_platform::LinuxProcess process(start);
  Check(SplitParameters(process.CommandLine()) == expected, "the arguments come back as given");
  TStartupState startup;
  ParseCommandLine(startup, process);
  return 0;
}
