#include "platform/linux/base/file_registry.h"

#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/ascii_case.h"

namespace saver::linux_platform {
namespace {

std::string SectionName(std::string_view keyPath) {
  while (!keyPath.empty() && keyPath.front() == '\\') keyPath.remove_prefix(1);
  while (!keyPath.empty() && keyPath.back() == '\\') keyPath.remove_suffix(1);
  return std::string(keyPath);
}

std::optional<uint32_t> ParseDword(std::string_view digits) {
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return value;
}

RegValue ParseValue(std::string text) {
  constexpr std::string_view kDword = "dword:";
  if (text.size() < kDword.size() || !SameTextAscii(std::string_view(text).substr(0, 6), kDword)) {
    return RegValue{RegType::String, std::move(text), 0};
  }
  const std::optional<uint32_t> number = ParseDword(std::string_view(text).substr(6));
  if (!number) return RegValue{RegType::Other, "", 0};
  return RegValue{RegType::Dword, "", *number};
}

}  // namespace

FileRegistry::FileRegistry(IFileSystem& files, std::string fileName)
    : file_(files, std::move(fileName)) {}

std::optional<RegValue> FileRegistry::QueryValue(const std::string& keyPath,
                                                 const std::string& valueName) {
  // The section may be written with or without the leading backslash of the key path.
  std::string section = SectionName(keyPath);
  if (section.empty()) return std::nullopt;
  std::vector<std::string> names = file_.ReadSectionKeys(section);
  if (names.empty()) {
    section = std::string(1, '\\') + section;
    names = file_.ReadSectionKeys(section);
  }
  if (names.empty()) return std::nullopt;
  const std::string name = valueName.empty() ? "@" : valueName;
  for (const std::string& present : names) {
    if (SameTextAscii(present, name)) return ParseValue(file_.ReadString(section, name, ""));
  }
  return RegValue{};
}

std::string DefaultRegistryFileName() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string folder;
  if (config != nullptr && config[0] == '/') {
    folder = config;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return "";
    folder = std::string(home) + "/.config";
  }
  return folder + "/dunmarrow/registry.ini";
}

}  // namespace saver::linux_platform
