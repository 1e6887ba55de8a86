#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/registry.h"

namespace saver::testing {

// Keys and values under HKEY_CURRENT_USER. A key opens when it is in keys or holds a value.
class FakeRegistry : public IRegistry {
 public:
  std::set<std::string> keys;
  std::map<std::pair<std::string, std::string>, RegValue> values;
  int queries = 0;

  void SetDword(const std::string& key, const std::string& name, uint32_t value) {
    values[{key, name}] = RegValue{RegType::Dword, "", value};
  }
  void SetString(const std::string& key, const std::string& name, const std::string& text) {
    values[{key, name}] = RegValue{RegType::String, text, 0};
  }

  std::optional<RegValue> QueryValue(const std::string& keyPath,
                                     const std::string& valueName) override {
    ++queries;
    auto it = values.find({keyPath, valueName});
    if (it != values.end()) return it->second;
    bool keyExists = keys.count(keyPath) > 0;
    for (const auto& [name, value] : values) keyExists = keyExists || name.first == keyPath;
    if (!keyExists) return std::nullopt;
    return RegValue{};
  }
};

}  // namespace saver::testing
