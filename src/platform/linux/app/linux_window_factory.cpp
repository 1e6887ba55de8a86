#include "platform/linux/app/linux_window_factory.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <utility>

#include "platform/linux/app/player_control.h"
#include "platform/linux/app/player_window.h"
#include "platform/linux/app/preview_window.h"
#include "platform/linux/base/startup_trace.h"
#include "platform/linux/dialog/config_window.h"

namespace saver::linux_platform {

LinuxWindowFactory::LinuxWindowFactory(LinuxPlayerSetup player) : player_(std::move(player)) {}

LinuxWindowFactory::~LinuxWindowFactory() = default;

bool LinuxWindowFactory::InitializeApplication() {
  // X11 only: the preview embeds into a foreign X window and the player needs XFixes.
  gdk_set_allowed_backends("x11");
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "flashsaver: cannot open the X display\n");
    return false;
  }
  events_ = std::make_unique<ApplicationEvents>();
  TraceStartup("GTK ready");
  return true;
}

void LinuxWindowFactory::RunPlayerWindow(const PlayerFormFactory& createForm) {
  if (!Initialized()) return;
  for (const TDroppedEntry& entry : player_.droppedFlash) player_.report.EntryDropped(entry);
  // The web engine takes longest to reach the first frame: it starts before the window, which
  // is made while its processes start and Ruffle loads.
  std::unique_ptr<RuffleFlash> control =
      StartPlayerControl(player_.flashList, player_.volume, player_.report);
  PlayerWindow window(*events_,
                      {player_.volume, player_.flashList, player_.report, player_.daemonWindow},
                      std::move(control));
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
