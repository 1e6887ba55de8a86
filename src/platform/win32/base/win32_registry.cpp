#include "platform/win32/base/win32_registry.h"

#include "platform/win32/base/windows_api.h"

#include <vector>

namespace saver::win32_platform {
namespace {

// The subkey as RegOpenKeyExA takes it: it refuses a leading backslash.
std::string SubKey(const std::string& keyPath) {
  size_t start = 0;
  while (start < keyPath.size() && keyPath[start] == '\\') ++start;
  return keyPath.substr(start);
}

RegValue ReadValue(HKEY key, const std::string& valueName) {
  RegValue value;
  DWORD type = 0;
  DWORD size = 0;
  LONG status = RegQueryValueExA(key, valueName.c_str(), nullptr, &type, nullptr, &size);
  if (status == ERROR_FILE_NOT_FOUND) return value;  // Missing
  value.type = RegType::Other;
  if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA) return value;
  std::vector<BYTE> data(size + 2, 0);
  DWORD got = size;
  status = RegQueryValueExA(key, valueName.c_str(), nullptr, &type, data.data(), &got);
  if (status != ERROR_SUCCESS) return value;
  if (type == REG_DWORD && got == sizeof(DWORD)) {
    value.type = RegType::Dword;
    value.dword = *reinterpret_cast<const DWORD*>(data.data());
  } else if (type == REG_SZ || type == REG_EXPAND_SZ) {
    value.type = RegType::String;
    const char* text = reinterpret_cast<const char*>(data.data());
    value.text.assign(text, strnlen(text, got));
  }
  return value;
}

}  // namespace

std::optional<RegValue> Win32Registry::QueryValue(const std::string& keyPath,
                                                  const std::string& valueName) {
  HKEY key = nullptr;
  // Opened with full rights, as the settings code always asked; never created.
  LONG status = RegOpenKeyExA(HKEY_CURRENT_USER, SubKey(keyPath).c_str(), 0, KEY_ALL_ACCESS, &key);
  if (status == ERROR_ACCESS_DENIED) {
    status = RegOpenKeyExA(HKEY_CURRENT_USER, SubKey(keyPath).c_str(), 0, KEY_READ, &key);
  }
  if (status != ERROR_SUCCESS) return std::nullopt;
  RegValue value = ReadValue(key, valueName);
  RegCloseKey(key);
  return value;
}

}  // namespace saver::win32_platform
