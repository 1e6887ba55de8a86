#include "platform/win32/webview/installed_runtime.h"

#include "platform/win32/base/windows_api.h"

namespace saver::win32_platform {
namespace {

// The release channels' client ids, in the loader's order of preference.
constexpr const wchar_t* kChannels[] = {
    L"{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}",  // stable: the WebView2 Runtime
    L"{2CD8A007-E189-409D-A2C8-9AF4EF3C72AA}",  // beta
    L"{0D50BFEC-CD6A-4F9A-964C-C7416E3ACB10}",  // dev
    L"{65C35B14-6C1D-4122-AC46-7148CC9D6497}",  // canary
};
constexpr wchar_t kClientStateKey[] = L"Software\\Microsoft\\EdgeUpdate\\ClientState\\";

#if defined(__aarch64__)
constexpr wchar_t kClientLibrary[] = L"\\EBWebView\\arm64\\EmbeddedBrowserWebView.dll";
#elif defined(_WIN64)
constexpr wchar_t kClientLibrary[] = L"\\EBWebView\\x64\\EmbeddedBrowserWebView.dll";
#else
constexpr wchar_t kClientLibrary[] = L"\\EBWebView\\x86\\EmbeddedBrowserWebView.dll";
#endif

bool IsAbsolute(const std::wstring& path) {
  const bool drive = path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
  const bool share = path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\';
  return drive || share;
}

std::optional<std::wstring> VersionFolderValue(HKEY root, const wchar_t* channel) {
  const std::wstring path = std::wstring(kClientStateKey) + channel;
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  wchar_t value[MAX_PATH + 1] = {};
  DWORD size = sizeof value - sizeof(wchar_t);  // the last character stays the terminator
  DWORD type = 0;
  const LSTATUS status =
      RegQueryValueExW(key, L"EBWebView", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_SZ || value[0] == L'\0') return std::nullopt;
  return std::wstring(value);
}

}  // namespace

std::optional<InstalledRuntime> RuntimeInFolder(const std::wstring& versionFolder) {
  std::wstring folder = versionFolder;
  while (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
  if (!IsAbsolute(folder)) return std::nullopt;
  const size_t slash = folder.find_last_of(L"\\/");
  const std::optional<RuntimeVersion> version = ParseRuntimeVersion(folder.substr(slash + 1));
  if (!version || *version < kOldestRuntime) return std::nullopt;
  InstalledRuntime runtime{folder + kClientLibrary, *version};
  const DWORD attributes = GetFileAttributesW(runtime.clientLibrary.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return std::nullopt;
  }
  return runtime;
}

std::optional<InstalledRuntime> FindInstalledRuntime() {
  for (const wchar_t* channel : kChannels) {
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
      const std::optional<std::wstring> folder = VersionFolderValue(root, channel);
      if (!folder) continue;
      if (std::optional<InstalledRuntime> runtime = RuntimeInFolder(*folder)) return runtime;
    }
  }
  return std::nullopt;
}

}  // namespace saver::win32_platform
