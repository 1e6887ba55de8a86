#include "platform/linux/gui/mode_windows.h"

#include "platform/linux/gui/config_window.h"
#include "platform/linux/gui/preview_window.h"

namespace saver::linux_platform {

void RunSettingsDialog(const ModeWindowContext& context) {
  TSaverProcess& process = context.process;
  ConfigWindow window(process.SaverSetting, process.Location, context.files);
  window.Run();
}

void RunPreviewWindow(const ModeWindowContext& context) {
  TSaverProcess& process = context.process;
  PreviewWindow window(process.Startup, process.SaverSetting, process.Location, context.files,
                       context.moduleFileName);
  window.Run();
}

}  // namespace saver::linux_platform
