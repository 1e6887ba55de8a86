#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/flash_control.h"
#include "platform/win32/flash/ruffle_web_flash.h"

namespace saver::win32_platform {

// A Flash control made for the player window, with the way it follows the window's size.
struct WindowFlashControl {
  std::unique_ptr<TShockwaveFlash> control;
  std::function<void(int32_t width, int32_t height)> resize;
};

// The control that can play on this machine (FlashControlsToTry): the Shockwave Flash control
// where it is registered and can still play, else Ruffle in WebView2. Throws FlashError when
// none can be created.
WindowFlashControl CreateWindowFlashControl(const RuffleWebHost& host,
                                            const std::vector<std::string>& flashList);

}  // namespace saver::win32_platform
