#pragma once

#include "platform/process.h"

namespace saver::win32_platform {

// Start-up's view of the process on Win32: the named mutex, the command line, the module's
// file name, the foreground window and the clock.
class Win32Process : public IProcess {
 public:
  MutexResult CreateSingleInstanceMutex(const std::string& name) override;
  std::string CommandLine() override;
  std::string ModuleFileName() override;
  WindowHandle GetForegroundWindow() override;
  void SetForegroundWindow(WindowHandle window) override;
  uint32_t MillisecondsSinceMidnightUtc() override;
};

}  // namespace saver::win32_platform
