#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace saver::testing {

// Registry keys held in memory. Key paths and value names compare without case, as in the
// real registry; every key opened is recorded in order.
class FakeRegistry : public IRegistry {
 public:
  // Adds an existing key, without values.
  void AddKey(const std::string& keyPath) { keys_[Lower(keyPath)]; }

  void SetString(const std::string& keyPath, const std::string& valueName,
                 const std::string& text) {
    keys_[Lower(keyPath)][Lower(valueName)] = RegValue{RegType::String, text, 0};
  }

  void SetDword(const std::string& keyPath, const std::string& valueName, uint32_t value) {
    keys_[Lower(keyPath)][Lower(valueName)] = RegValue{RegType::Dword, "", value};
  }

  void SetValue(const std::string& keyPath, const std::string& valueName, RegValue value) {
    keys_[Lower(keyPath)][Lower(valueName)] = std::move(value);
  }

  std::optional<RegValue> QueryValue(const std::string& keyPath,
                                     const std::string& valueName) override {
    opened.push_back(keyPath);
    auto key = keys_.find(Lower(keyPath));
    if (key == keys_.end()) return std::nullopt;
    auto value = key->second.find(Lower(valueName));
    if (value == key->second.end()) return RegValue{};
    return value->second;
  }

  std::vector<std::string> opened;  // key paths in the order they were asked for

 private:
  static std::string Lower(std::string text) {
    for (char& c : text) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
  }

  std::map<std::string, std::map<std::string, RegValue>> keys_;
};

}  // namespace saver::testing
