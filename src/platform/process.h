#pragma once

#include <cstdint>
#include <string>

#include "platform/geometry.h"

namespace saver {

enum class MutexResult { Created, AlreadyExists, Failed };

// What start-up needs of the process and the desktop.
class IProcess {
 public:
  virtual ~IProcess() = default;

  // Creates the named single-instance lock, held until the process ends. A second holder
  // gets AlreadyExists and keeps nothing.
  virtual MutexResult CreateSingleInstanceMutex(const std::string& name) = 0;

  // The whole command line as 8-bit text, program name first.
  virtual std::string CommandLine() = 0;

  // The program's own file path (parameter 0).
  virtual std::string ModuleFileName() = 0;

  virtual WindowHandle GetForegroundWindow() = 0;
  virtual void SetForegroundWindow(WindowHandle window) = 0;

  // Milliseconds since midnight of the current time of day (UTC).
  virtual uint32_t MillisecondsSinceMidnightUtc() = 0;
};

}  // namespace saver
