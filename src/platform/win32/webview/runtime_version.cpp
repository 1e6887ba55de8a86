#include "platform/win32/webview/runtime_version.h"

#include <limits>

namespace saver::win32_platform {

std::optional<RuntimeVersion> ParseRuntimeVersion(std::wstring_view text) {
  RuntimeVersion version;
  size_t at = 0;
  for (size_t part = 0; part < version.parts.size(); ++part) {
    if (part > 0) {
      if (at >= text.size() || text[at] != L'.') return std::nullopt;
      ++at;
    }
    const size_t start = at;
    uint64_t value = 0;
    while (at < text.size() && text[at] >= L'0' && text[at] <= L'9') {
      value = value * 10 + static_cast<uint64_t>(text[at] - L'0');
      if (value > std::numeric_limits<uint32_t>::max()) return std::nullopt;
      ++at;
    }
    if (at == start) return std::nullopt;
    version.parts[part] = static_cast<uint32_t>(value);
  }
  if (at != text.size()) return std::nullopt;
  return version;
}

}  // namespace saver::win32_platform
