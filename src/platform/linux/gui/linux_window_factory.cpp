#include "platform/linux/gui/linux_window_factory.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <utility>

#include "platform/linux/gui/startup_trace.h"
#include "player/flash_fullscreen_form.h"

namespace saver::linux_platform {

LinuxWindowFactory::LinuxWindowFactory(TSaverProcess& process, LinuxSystemApi& system,
                                       IRegistry& registry, FlashFactory createFlash)
    : process_(process),
      system_(system),
      registry_(registry),
      createFlash_(std::move(createFlash)) {}

LinuxWindowFactory::~LinuxWindowFactory() = default;

void LinuxWindowFactory::SetModeWindow(TSaverMode mode, ModeWindow run) {
  if (mode == smConfigure) configureWindow_ = std::move(run);
  if (mode == smPreview) previewWindow_ = std::move(run);
}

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

void LinuxWindowFactory::RunMainWindow(TSaverMode mode) {
  if (!Initialized()) return;
  switch (mode) {
    case smFullScreen:
      RunPlayer();
      break;
    case smConfigure:
      if (configureWindow_) configureWindow_();
      break;
    case smPreview:
      if (previewWindow_) previewWindow_();
      break;
    case smChangePassword:
      break;  // no window of its own
  }
}

void LinuxWindowFactory::RunPlayer() {
  PlayerWindow window(*events_, system_, createFlash_);
  TFlashFullscreenForm form(process_, window, system_, registry_);
  window.Run(form);
}

}  // namespace saver::linux_platform
