#pragma once

#include <string>

#include "platform/win32/base/windows_api.h"

namespace saver::win32_platform {

// A window's text (a control's caption or content) in the ANSI code page.
std::string WindowText(HWND window);

}  // namespace saver::win32_platform
