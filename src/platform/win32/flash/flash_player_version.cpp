#include "platform/win32/flash/flash_player_version.h"

#include <string>
#include <vector>

#include "platform/win32/base/windows_api.h"

namespace saver::win32_platform {
namespace {

constexpr wchar_t kFlashServerKey[] =
    L"CLSID\\{D27CDB6E-AE6D-11CF-96B8-444553540000}\\InprocServer32";
constexpr FileVersion kFirstBlockedBuild{32, 0, 0, 371};
constexpr FileVersion kNextMajor{33, 0, 0, 0};

std::optional<std::wstring> FlashServerPath() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, kFlashServerKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  wchar_t value[MAX_PATH + 1] = {};
  DWORD size = sizeof value - sizeof(wchar_t);
  DWORD type = 0;
  const LSTATUS status =
      RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
  wchar_t expanded[MAX_PATH + 1] = {};
  const DWORD length = ExpandEnvironmentStringsW(value, expanded, MAX_PATH);
  if (length == 0 || length > MAX_PATH) return std::wstring(value);
  return std::wstring(expanded);
}

std::optional<FileVersion> ReadFileVersion(const std::wstring& path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<BYTE> block(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return std::nullopt;
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &length) || !info ||
      length < sizeof(VS_FIXEDFILEINFO)) {
    return std::nullopt;
  }
  return FileVersion{HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS),
                     HIWORD(info->dwFileVersionLS), LOWORD(info->dwFileVersionLS)};
}

}  // namespace

bool CarriesEndOfLifeBlock(const FileVersion& version) {
  return version >= kFirstBlockedBuild && version < kNextMajor;
}

RegisteredFlash CheckRegisteredFlash() {
  const std::optional<std::wstring> server = FlashServerPath();
  if (!server) return RegisteredFlash::None;
  const std::optional<FileVersion> version = ReadFileVersion(*server);
  return version && CarriesEndOfLifeBlock(*version) ? RegisteredFlash::Blocked
                                                    : RegisteredFlash::Plays;
}

}  // namespace saver::win32_platform
