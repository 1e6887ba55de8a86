/*
 * Converts the system's 8-bit text to UTF-16 or to valid UTF-8 by one walk: GLib finds the next
 * run of valid UTF-8, that run is copied across, then the single byte that stopped it is mapped on
 * its own.
 */
#include "platform/linux/base/text_encoding.h"

#include <glib.h>

namespace saver::linux_platform {

std::u16string Utf8ToUtf16(const std::string& text) {
  std::u16string result;
  const char* p = text.data();
  const char* end = text.data() + text.size();
  while (p < end) {
    const gchar* validEnd = nullptr;
    g_utf8_validate(p, end - p, &validEnd);
    for (; p < validEnd; p = g_utf8_next_char(p)) {
      gunichar c = g_utf8_get_char(p);
      // Code points above the BMP become a surrogate pair: U+1F600 gives 0xF600, so 0xD83D then
      // 0xDE00.
      if (c >= 0x10000) {
        c -= 0x10000;
        result.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        result.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
      } else {
        result.push_back(static_cast<char16_t>(c));
      }
    }
    if (p < end) {
      const auto byte = static_cast<unsigned char>(*p++);
      // g_utf8_validate stops at a NUL as well; byte 0xFF becomes U+DCFF.
      result.push_back(static_cast<char16_t>(byte == 0 ? 0 : 0xDC00 + byte));
    }
  }
  return result;
}

std::string ToValidUtf8(const std::string& text) {
  std::string result;
  const char* p = text.data();
  const char* end = text.data() + text.size();
  while (p < end) {
    const gchar* validEnd = nullptr;
    g_utf8_validate(p, end - p, &validEnd);
    result.append(p, validEnd);
    p = validEnd;
    if (p < end) {
      // One invalid byte (or a NUL) as a Latin-1 character.
      auto byte = static_cast<unsigned char>(*p++);
      gchar buffer[6];
      result.append(buffer, g_unichar_to_utf8(byte == 0 ? 0xFFFD : byte, buffer));
    }
  }
  return result;
}

}  // namespace saver::linux_platform
