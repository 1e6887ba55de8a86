#pragma once

#include <string>
#include <vector>

#include "platform/process.h"

namespace saver::testing {

// A scripted process: a fixed command line and foreground window; records what it is asked.
class FakeProcess : public IProcess {
 public:
  MutexResult mutexResult = MutexResult::Created;
  std::string commandLine = "saver.scr";
  std::string moduleFileName = "/savers/saver.scr";
  WindowHandle foreground = 0;
  uint32_t clock = 0;

  std::vector<std::string> mutexNames;
  std::vector<WindowHandle> foregroundSet;
  int commandLineReads = 0;
  int clockReads = 0;

  MutexResult CreateSingleInstanceMutex(const std::string& name) override {
    mutexNames.push_back(name);
    return mutexResult;
  }
  std::string CommandLine() override {
    ++commandLineReads;
    return commandLine;
  }
  std::string ModuleFileName() override { return moduleFileName; }
  WindowHandle GetForegroundWindow() override { return foreground; }
  void SetForegroundWindow(WindowHandle window) override { foregroundSet.push_back(window); }
  uint32_t MillisecondsSinceMidnightUtc() override {
    ++clockReads;
    return clock;
  }
};

}  // namespace saver::testing
