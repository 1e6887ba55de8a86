#pragma once

#include <functional>

#include "platform/file_system.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/system_api.h"
#include "platform/window_factory.h"
#include "startup/saver_process.h"

namespace saver {

// The name of the single-instance lock; one running copy at a time.
inline constexpr const char* kSingleInstanceMutexName = "dunmarrowscreensaverflash";

// The exit code when the platform cannot show windows (no display): the caller learns that
// nothing was shown.
inline constexpr int kNoApplicationExitCode = 1;

// What the main routine works with. changeSaverPassword shows the system's password-change
// dialog owned by the start-up state's ParentWindow; its result is ignored.
struct TStartupContext {
  IProcess& Process;
  IFileSystem& Files;
  IRegistry& Registry;
  ISystemApi& System;
  IShell& Shell;
  IWindowFactory& Windows;
  std::function<void(const TStartupState&)> ChangeSaverPassword;
};

// The whole start-up: single-instance test, command line, settings, then the password change
// or the mode's window with its message loop. Returns the process exit code: 0, or
// kNoApplicationExitCode when the platform cannot show windows.
int RunMainRoutine(TSaverProcess& saver, TStartupContext& context);

// The main routine with the system's own password change; what a platform's main() calls.
int RunSaver(TSaverProcess& saver, IProcess& process, IFileSystem& files, IRegistry& registry,
             ISystemApi& system, IShell& shell, IWindowFactory& windows);

}  // namespace saver
