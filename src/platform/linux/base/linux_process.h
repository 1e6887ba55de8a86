#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/linux/base/single_instance_lock.h"
#include "platform/process.h"

namespace saver::linux_platform {

// What the process was started with; taken from the system by FromSystem, built by hand in
// tests.
struct ProcessStart {
  std::vector<std::string> arguments;  // argv, the program's name first
  std::string searchPath;              // $PATH
  std::string currentFolder;
  std::string lockFolder;                    // where the single-instance lock lives
  std::optional<WindowHandle> daemonWindow;  // the window a screen-saver daemon gave, if any

  static ProcessStart FromSystem(int argc, char** argv);
};

// One command line of argv, for the Windows splitting rules: an argument that is empty or holds
// a code from 1 to 32 is put in double quotes. A double quote can never be part of a parameter
// under those rules, so quotes inside arguments are dropped rather than let open a quoted run
// that would swallow the arguments after them.
std::string BuildCommandLine(const std::vector<std::string>& arguments);

// The process on Linux without a toolkit. The desktop's foreground window is not known here:
// GetForegroundWindow answers 0 and SetForegroundWindow does nothing; a windowing platform
// overrides both. Given a daemon's window, the single-instance lock is that window's: a
// daemon runs one copy in each window it gives, one per monitor.
class LinuxProcess : public IProcess {
 public:
  explicit LinuxProcess(ProcessStart start);

  MutexResult CreateSingleInstanceMutex(const std::string& name) override;
  std::string CommandLine() override;
  std::string ModuleFileName() override;
  WindowHandle GetForegroundWindow() override { return 0; }
  void SetForegroundWindow(WindowHandle window) override {}
  uint32_t MillisecondsSinceMidnightUtc() override;

 private:
  ProcessStart start_;
  std::string moduleFileName_;
  SingleInstanceLock lock_;
};

}  // namespace saver::linux_platform
