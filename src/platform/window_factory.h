#pragma once

#include "startup/startup_state.h"

namespace saver {

// The platform's application object: it creates the one window of a mode and runs the
// message loop until that window has closed.
class IWindowFactory {
 public:
  virtual ~IWindowFactory() = default;

  // Initialises the application object (and, on Windows, COM for the UI thread).
  virtual void InitializeApplication() = 0;

  // Creates the mode's window as the main window, shows it and dispatches messages until it
  // has closed. The settings are loaded when this is called.
  virtual void RunMainWindow(TSaverMode mode) = 0;
};

}  // namespace saver
