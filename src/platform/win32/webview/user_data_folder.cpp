#include "platform/win32/webview/user_data_folder.h"

#include "platform/win32/base/windows_api.h"

#include <shlobj.h>

namespace saver::win32_platform {

std::optional<std::wstring> WebViewUserDataFolder() {
  wchar_t base[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                              SHGFP_TYPE_CURRENT, base))) {
    return std::nullopt;
  }
  const std::wstring folder = std::wstring(base) + L"\\FlashSaver\\WebView2";
  const int made = SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
  if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS && made != ERROR_FILE_EXISTS) {
    return std::nullopt;
  }
  return folder;
}

}  // namespace saver::win32_platform
