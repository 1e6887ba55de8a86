#pragma once

#include <string>

#include "platform/file_system.h"
#include "platform/linux/gui/linux_system_api.h"
#include "platform/registry.h"
#include "startup/saver_process.h"

namespace saver::linux_platform {

// What the settings dialog and the preview window are built with.
struct ModeWindowContext {
  TSaverProcess& process;
  IFileSystem& files;
  IRegistry& registry;
  LinuxSystemApi& system;
  std::string moduleFileName;  // the program's path as started (the preview shows its name)
};

// Each shows its window as the application's main window and returns when it has closed.
// GTK is initialised when they are called.
void RunSettingsDialog(const ModeWindowContext& context);
void RunPreviewWindow(const ModeWindowContext& context);

}  // namespace saver::linux_platform
