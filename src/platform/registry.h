#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace saver {

enum class RegType { Missing, String, Dword, Other };

struct RegValue {
  RegType type = RegType::Missing;
  std::string text;    // for String
  uint32_t dword = 0;  // for Dword
};

// The few values read under HKEY_CURRENT_USER.
class IRegistry {
 public:
  virtual ~IRegistry() = default;

  // Opens the existing key (never creating it) and reads one value; an empty valueName reads
  // the key's default value. nullopt when the key cannot be opened; a value that is absent
  // gives RegType::Missing.
  virtual std::optional<RegValue> QueryValue(const std::string& keyPath,
                                             const std::string& valueName) = 0;
};

}  // namespace saver
