#include "platform/linux/app/linux_window_factory.h"

#include <gtk/gtk.h>

#include <cstdio>

#include "platform/linux/app/player_window.h"
#include "platform/linux/app/preview_window.h"
#include "platform/linux/base/startup_trace.h"
#include "platform/linux/dialog/config_window.h"

namespace saver::linux_platform {

LinuxWindowFactory::LinuxWindowFactory(OutputVolume& volume,
                                       const std::vector<std::string>& flashList)
    : volume_(volume), flashList_(flashList) {}

LinuxWindowFactory::~LinuxWindowFactory() = default;

void LinuxWindowFactory::InitializeApplication() {
  // X11 only: the preview embeds into a foreign X window and the player needs XFixes.
  gdk_set_allowed_backends("x11");
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "flashsaver: cannot open the X display\n");
    return;
  }
  events_ = std::make_unique<ApplicationEvents>();
  TraceStartup("GTK ready");
}

void LinuxWindowFactory::RunPlayerWindow(const PlayerFormFactory& createForm) {
  if (!Initialized()) return;
  PlayerWindow window(*events_, volume_, flashList_);
  window.Run(createForm);
}

void LinuxWindowFactory::RunSettingsDialog(const DialogFormFactory& createForm) {
  if (!Initialized()) return;
  ConfigWindow window;
  window.Run(createForm);
}

void LinuxWindowFactory::RunPreviewWindow(const PreviewFormFactory& createForm) {
  if (!Initialized()) return;
  PreviewWindow window;
  window.Run(createForm);
}

}  // namespace saver::linux_platform
