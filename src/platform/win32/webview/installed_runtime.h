#pragma once

#include <optional>
#include <string>

#include "platform/win32/webview/runtime_version.h"

namespace saver::win32_platform {

// An installed WebView2 runtime: the client library the environment is started from.
struct InstalledRuntime {
  std::wstring clientLibrary;  // <version folder>\EBWebView\<arch>\EmbeddedBrowserWebView.dll
  RuntimeVersion version;
};

// Finds the installed runtime as Microsoft's loader does: for each release channel (stable,
// beta, dev, canary), the value "EBWebView" of
// Software\Microsoft\EdgeUpdate\ClientState\{channel} in the 32-bit view, under
// HKEY_LOCAL_MACHINE and then HKEY_CURRENT_USER, names the runtime's version folder. The first
// one that is absolute, named by a version no older than kOldestRuntime and holding the client
// library for this program's architecture is taken. The loader's overrides (environment
// variables, policies, packaged runtimes) are not looked at.
std::optional<InstalledRuntime> FindInstalledRuntime();

// The runtime in one version folder, by the rules above; nullopt when it does not qualify.
std::optional<InstalledRuntime> RuntimeInFolder(const std::wstring& versionFolder);

}  // namespace saver::win32_platform
