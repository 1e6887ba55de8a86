#include "platform/linux/base/daemon_window.h"

#include <cstdint>

namespace saver::linux_platform {

std::optional<WindowHandle> ParseWindowId(std::string_view text) {
  unsigned base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  // Leading zeros may make the text as long as they like; the value is what must fit.
  uint64_t value = 0;
  for (char c : text) {
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    if (digit >= base) return std::nullopt;
    value = value * base + digit;
    if (value > UINT32_MAX) return std::nullopt;
  }
  if (value == 0) return std::nullopt;
  return static_cast<WindowHandle>(value);
}

std::optional<WindowHandle> DaemonWindow(const std::vector<std::string>& arguments,
                                         const char* xscreensaverWindow) {
  if (arguments.size() >= 3 && (arguments[1] == "-window-id" || arguments[1] == "--window-id")) {
    return ParseWindowId(arguments[2]);
  }
  if (xscreensaverWindow != nullptr) return ParseWindowId(xscreensaverWindow);
  return std::nullopt;
}

}  // namespace saver::linux_platform
