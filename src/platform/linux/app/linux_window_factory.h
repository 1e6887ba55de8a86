#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/linux/app/application_events.h"
#include "platform/linux/base/output_volume.h"
#include "platform/window_factory.h"

namespace saver::linux_platform {

// The application object on GTK 3 (X11): opens the display and runs the window start-up asks
// for. The player's Flash control may load only the entries of flashList, which start-up fills
// before any window runs, and plays at the output volume.
class LinuxWindowFactory : public IWindowFactory {
 public:
  LinuxWindowFactory(OutputVolume& volume, const std::vector<std::string>& flashList);
  ~LinuxWindowFactory() override;

  void InitializeApplication() override;
  void RunPlayerWindow(const PlayerFormFactory& createForm) override;
  void RunSettingsDialog(const DialogFormFactory& createForm) override;
  void RunPreviewWindow(const PreviewFormFactory& createForm) override;

  // False when no display could be opened: no window then runs.
  bool Initialized() const { return events_ != nullptr; }

 private:
  OutputVolume& volume_;
  const std::vector<std::string>& flashList_;
  std::unique_ptr<ApplicationEvents> events_;
};

}  // namespace saver::linux_platform
