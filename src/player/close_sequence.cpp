#include "player/flash_fullscreen_form.h"
#include "startup/services/saver_services.h"

namespace saver {

void TFlashFullscreenForm::FormClose() {
  if (setting_.FlashMute) MuteWaveOut(system_, services_, false);
  // A screen-saver daemon keeps the flag and the pointer, and has unblanked already.
  const bool daemon = host_.InsideDaemonWindow();
  // Shows the cursor only if the player still has it hidden, so it is visible afterwards.
  if (!daemon) SetSaverRunning(system_, true, state_.CursorHidden);
  state_.CursorHidden = false;
  host_.SetTimer1Enabled(false);
  state_.PlaybackStarted = false;
  // Releasing is destroying; the wrapper's destructor lets nothing out.
  flashControl_.reset();
  // Hidden first, so the keys and clicks that answer the message are no exit events.
  host_.Hide();
  if (!daemon && !setting_.NagText.empty()) {
    host_.ShowMessageBox(ExpandNagText(setting_.NagText), "Information", MessageBoxButtons::Ok,
                         MessageBoxIcon::Information, /*ownedByApplication=*/true);
  }
}

std::string ExpandNagText(const std::string& nagText) {
  std::string text;
  text.reserve(nagText.size());
  for (std::size_t i = 0; i < nagText.size(); ++i) {
    if (nagText[i] == '$' && i + 1 < nagText.size() && nagText[i + 1] == '$') {
      text += "\r\n";
      ++i;
    } else {
      text += nagText[i];
    }
  }
  return text;
}

}  // namespace saver
