#pragma once

#include <functional>
#include <memory>

#include "platform/linux/gui/application_events.h"
#include "platform/linux/gui/linux_system_api.h"
#include "platform/linux/gui/player_window.h"
#include "platform/registry.h"
#include "platform/window_factory.h"
#include "startup/saver_process.h"

namespace saver::linux_platform {

// The application object on GTK 3 (X11): opens the display and runs the one window of the
// mode. The settings dialog and the preview window are run by the functions set with
// SetModeWindow; a mode without one ends at once, as a mode without a window does.
class LinuxWindowFactory : public IWindowFactory {
 public:
  using ModeWindow = std::function<void()>;

  LinuxWindowFactory(TSaverProcess& process, LinuxSystemApi& system, IRegistry& registry,
                     FlashFactory createFlash);
  ~LinuxWindowFactory() override;

  void SetModeWindow(TSaverMode mode, ModeWindow run);

  void InitializeApplication() override;
  void RunMainWindow(TSaverMode mode) override;

  // False when no display could be opened.
  bool Initialized() const { return events_ != nullptr; }

 private:
  void RunPlayer();

  TSaverProcess& process_;
  LinuxSystemApi& system_;
  IRegistry& registry_;
  FlashFactory createFlash_;
  ModeWindow configureWindow_;
  ModeWindow previewWindow_;
  std::unique_ptr<ApplicationEvents> events_;
};

}  // namespace saver::linux_platform
