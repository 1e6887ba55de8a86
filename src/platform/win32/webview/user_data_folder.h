#pragma once

#include <optional>
#include <string>

namespace saver::win32_platform {

// The folder where WebView2 keeps the saver's browser profile, made when missing:
// "FlashSaver\WebView2" under the user's local application data. WebView2 refuses a folder it
// cannot write, and its default, beside the program, is often the system folder or a folder
// the user cannot write. nullopt when it cannot be made.
std::optional<std::wstring> WebViewUserDataFolder();

}  // namespace saver::win32_platform
