#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/flash/ruffle_web_flash.h"
#include "platform/win32/flash/win32_flash_control.h"

namespace saver::win32_platform {

// The control that can play on this machine (FlashControlsToTry): the Shockwave Flash control
// where it is registered and can still play, else Ruffle in WebView2. Throws FlashError when
// none can be created.
std::unique_ptr<Win32FlashControl> CreateWindowFlashControl(
    const RuffleWebHost& host, const std::vector<std::string>& flashList);

}  // namespace saver::win32_platform
