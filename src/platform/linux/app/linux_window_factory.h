#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/app/application_events.h"
#include "platform/linux/base/output_volume.h"
#include "platform/linux/base/playback_report.h"
#include "platform/window_factory.h"
#include "settings/dropped_entries.h"

namespace saver::linux_platform {

// What the player plays with on Linux. Start-up fills flashList and droppedFlash before any
// window runs.
struct LinuxPlayerSetup {
  OutputVolume& volume;                       // the Flash control plays at it
  const std::vector<std::string>& flashList;  // the only entries the control may load
  const TDroppedEntries& droppedFlash;        // told when the player starts
  PlaybackReport& report;                     // where why a movie does not play is told
  std::optional<WindowHandle> daemonWindow;   // a screen-saver daemon's window to play in
};

// The application object on GTK 3 (X11): opens the display and runs the window start-up asks
// for.
class LinuxWindowFactory : public IWindowFactory {
 public:
  explicit LinuxWindowFactory(LinuxPlayerSetup player);
  ~LinuxWindowFactory() override;

  bool InitializeApplication() override;
  void RunPlayerWindow(const PlayerFormFactory& createForm) override;
  void RunSettingsDialog(const DialogFormFactory& createForm) override;
  void RunPreviewWindow(const PreviewFormFactory& createForm) override;

  // False when no display could be opened: no window then runs.
  bool Initialized() const { return events_ != nullptr; }

 private:
  LinuxPlayerSetup player_;
  std::unique_ptr<ApplicationEvents> events_;
};

}  // namespace saver::linux_platform
