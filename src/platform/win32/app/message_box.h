#pragma once

#include "platform/win32/base/windows_api.h"

#include <string>

#include "platform/player_host.h"

namespace saver::win32_platform {

// A system message box (MessageBoxA) owned by the given window, topmost and in the foreground.
// A topmost window that the box does not belong to may still cover it once clicked: hide such
// a window first. Its own modal loop goes on delivering timer ticks.
MessageBoxAnswer RunMessageBox(HWND owner, const std::string& text, const std::string& caption,
                               MessageBoxButtons buttons, MessageBoxIcon icon);

}  // namespace saver::win32_platform
