#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/flash_control.h"

namespace saver::linux_platform {

// The Flash control: Ruffle running in a WebKitGTK view. It works inside the GTK main loop
// and never blocks it; FrameNum answers from the last frame the movie reported.
class RuffleFlash : public TShockwaveFlash {
 public:
  // The player's own output volume, 0.0 (silent) to 1.0. Kept across movies; may be set
  // before Embed.
  virtual void SetVolume(double volume) = 0;
  virtual double Volume() const = 0;

  // Starts the web engine on the player page ahead of Embed, while the view stays hidden:
  // the engine's processes and Ruffle's start-up then overlap the window's own.
  virtual void Preload() = 0;
};

// Creates the control as a hidden child of parent; Embed shows it and starts the player.
// Only the entries of allowedMovies (FlashList entries, exactly as written to Movie after
// conversion to UTF-8) can be loaded. Ruffle's files are looked for in "ruffle" beside the
// program, then where the build installed them. Throws FlashError when Ruffle's files are
// missing or the web engine cannot be set up.
std::unique_ptr<RuffleFlash> CreateRuffleFlash(GtkContainer* parent,
                                               std::vector<std::string> allowedMovies);

// The same with Ruffle's files taken from the given folder (tests, other installs).
std::unique_ptr<RuffleFlash> CreateRuffleFlashFrom(GtkContainer* parent,
                                                   std::vector<std::string> allowedMovies,
                                                   const std::string& ruffleFolder);

}  // namespace saver::linux_platform
