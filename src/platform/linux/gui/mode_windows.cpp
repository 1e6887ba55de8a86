#include "platform/linux/gui/mode_windows.h"

namespace saver::linux_platform {

// The settings dialog and the preview window are not built on Linux yet: these modes show
// nothing and the program ends, as a mode without a window does.
void RunSettingsDialog(const ModeWindowContext&) {}
void RunPreviewWindow(const ModeWindowContext&) {}

}  // namespace saver::linux_platform
