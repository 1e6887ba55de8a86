#pragma once

#include <vector>

#include "platform/win32/flash/flash_player_version.h"

namespace saver::win32_platform {

enum class FlashControlKind {
  Ole,     // the Shockwave Flash ActiveX control
  Ruffle,  // Ruffle in WebView2
};

// What the machine offers for playing Flash.
struct FlashPlayers {
  RegisteredFlash flash = RegisteredFlash::None;
  bool webViewRuntime = false;  // an installed WebView2 runtime
  bool ruffleFiles = false;     // the program carries Ruffle's files
};

// The controls to try, in order, until one can be created: the Flash control where it is
// registered and can still play (the movies were made for it), then Ruffle in WebView2 where
// both are there, also when creating the Flash control fails. None: the failure box.
std::vector<FlashControlKind> FlashControlsToTry(const FlashPlayers& players);

}  // namespace saver::win32_platform
