#pragma once

#include <functional>
#include <memory>

#include "platform/dialog_host.h"
#include "platform/player_host.h"
#include "platform/preview_host.h"

namespace saver {

// Each builds a window's logic on the real window that the platform has just created.
using PlayerFormFactory = std::function<std::unique_ptr<IPlayerForm>(IPlayerHost& host)>;
using DialogFormFactory = std::function<std::unique_ptr<IDialogForm>(IDialogHost& host)>;
using PreviewFormFactory = std::function<std::unique_ptr<IPreviewForm>(IPreviewHost& host)>;

// The platform's application object: it creates the windows of the system, one operation per
// window, and runs the message loop. Start-up chooses the window. Each Run operation creates
// its window as the application's main window, builds its logic with the factory, shows it
// and dispatches messages until it has closed; the settings are loaded when it is called.
class IWindowFactory {
 public:
  virtual ~IWindowFactory() = default;

  // Initialises the application object (and, on Windows, COM for the UI thread). Returns
  // false when the program cannot show windows at all (on Linux: no display could be opened);
  // start-up then creates no window and ends with a non-zero exit code. The platform
  // has already told the user why.
  virtual bool InitializeApplication() = 0;

  virtual void RunPlayerWindow(const PlayerFormFactory& createForm) = 0;
  virtual void RunSettingsDialog(const DialogFormFactory& createForm) = 0;
  virtual void RunPreviewWindow(const PreviewFormFactory& createForm) = 0;
};

}  // namespace saver
