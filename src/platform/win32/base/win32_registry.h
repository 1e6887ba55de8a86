#pragma once

#include "platform/registry.h"

namespace saver::win32_platform {

// Values under HKEY_CURRENT_USER (RegOpenKeyExA, RegQueryValueExA). A key path may begin with
// a backslash; it names a key below HKEY_CURRENT_USER all the same.
class Win32Registry : public IRegistry {
 public:
  std::optional<RegValue> QueryValue(const std::string& keyPath,
                                     const std::string& valueName) override;
};

}  // namespace saver::win32_platform
