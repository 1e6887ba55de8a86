#include "platform/win32/flash/flash_control_choice.h"

namespace saver::win32_platform {

std::vector<FlashControlKind> FlashControlsToTry(const FlashPlayers& players) {
  std::vector<FlashControlKind> controls;
  if (players.flash == RegisteredFlash::Plays) controls.push_back(FlashControlKind::Ole);
  if (players.webViewRuntime && players.ruffleFiles) controls.push_back(FlashControlKind::Ruffle);
  return controls;
}

}  // namespace saver::win32_platform
