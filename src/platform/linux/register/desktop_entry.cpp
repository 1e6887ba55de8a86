/*
 * Builds the desktop entry through which screen-saver daemons find a saver: its file name, the
 * check that the saver's path fits in one, and its text. Every value goes through StringValue's
 * escapes. The Exec value first gets DesktopExecArgument's quoting and "%" doubling, then
 * StringValue on top, so both layers are undone in turn when the entry is read. Shown names lose
 * control characters before they are escaped.
 */
#include "platform/linux/register/desktop_entry.h"

#include <glib.h>

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace saver::linux_platform {
namespace {

// FNV-1a: stable from run to run and from machine to machine.
uint32_t PathHash(std::string_view path) {
  // The 32-bit FNV offset basis; the multiplier below is the 32-bit FNV prime.
  uint32_t hash = 2166136261u;
  for (char c : path) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

// A string value: backslash, and the characters a line cannot hold, escaped.
std::string StringValue(std::string_view text) {
  std::string value;
  for (char c : text) {
    switch (c) {
      case '\\':
        value += "\\\\";
        break;
      case '\n':
        value += "\\n";
        break;
      case '\t':
        value += "\\t";
        break;
      case '\r':
        value += "\\r";
        break;
      default:
        value += c;
    }
  }
  return value;
}

// Names are shown, not parsed: control characters go.
std::string ShownName(std::string_view name) {
  std::string shown;
  for (char c : name) {
    if (static_cast<unsigned char>(c) >= ' ') shown += c;
  }
  return shown;
}

}  // namespace

std::string DesktopEntryFileName(const std::string& saverName, const std::string& saverPath) {
  std::string id = "flashsaver-";
  for (char c : saverName) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-';
    // For example, a saver named "my saver.1" gives "flashsaver-my_saver_1" before the hash.
    id += kept ? c : '_';
  }
  char hash[16];
  // "-" plus 8 digits plus NUL takes 10 bytes, so the 16-byte buffer never cuts the hash. Zero
  // padding keeps it at exactly 8 digits.
  std::snprintf(hash, sizeof hash, "-%08x", PathHash(saverPath));
  return id + hash + ".desktop";
}

bool DesktopEntryCanHold(const std::string& saverPath) {
  return g_utf8_validate(saverPath.data(), static_cast<gssize>(saverPath.size()), nullptr);
}

std::string DesktopExecArgument(const std::string& argument) {
  // An empty argument is still written, as "", so it stays an argument.
  bool quote = argument.empty();
  std::string inner;
  for (char c : argument) {
    // Any one of these characters makes the whole argument quoted.
    if (std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos) {
      quote = true;
    }
    // All four of these are also in the list above, so an argument with an escape is always quoted
    // as well.
    if (c == '"' || c == '`' || c == '$' || c == '\\') inner += '\\';
    // "%" starts a field code in an Exec key, so a literal "%" is written "%%".
    inner += c == '%' ? std::string("%%") : std::string(1, c);
  }
  // For example, "/a b/s" becomes "\"/a b/s\"". A backslash in "a\b" first becomes "a\\b" inside
  // quotes, and StringValue then doubles each of those backslashes again.
  return StringValue(quote ? "\"" + inner + "\"" : inner);
}

std::string DesktopEntryText(const std::string& saverName, const std::string& saverPath) {
  const std::string name = StringValue(ShownName(saverName));
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" +
         name +
         "\n"
         "Comment=Flash screen saver\n"
         "TryExec=" +
         StringValue(saverPath) +
         "\n"
         "Exec=" +
         DesktopExecArgument(saverPath) +
         " --root\n"
         "Categories=Screensaver;\n"
         "OnlyShowIn=MATE;XFCE;\n";
}

}  // namespace saver::linux_platform
