#include "platform/ruffle/ruffle_file_type.h"

namespace saver::ruffle {

namespace {

bool IsPlainNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-';
}

}  // namespace

std::optional<std::string_view> RuffleFileType(std::string_view name) {
  if (name.empty() || name.front() == '.') return std::nullopt;
  for (char c : name) {
    if (!IsPlainNameCharacter(c)) return std::nullopt;
  }
  if (name.ends_with(".js")) return "text/javascript";
  if (name.ends_with(".wasm")) return "application/wasm";
  return std::nullopt;
}

}  // namespace saver::ruffle
