#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace saver::linux_platform {

// ~/.xscreensaver as xscreensaver itself reads it, line by line with fgets into a buffer that
// grows by 1024 bytes at each join:
// - a line ending in a backslash (just before its line feed) goes on with the next, unless
//   what the buffer holds is two bytes or fewer;
// - a line the buffer cannot hold goes on too, and when it was cut just after a backslash,
//   that backslash and the byte after it are lost;
// - a NUL byte ends the line's text there, and the next line goes on from that point;
// - then "\n", "\r", "\t" stand for those characters and a backslash before any other
//   character for that character (a backslash at the very end goes);
// - blanks at both ends go; empty lines, comments ("#", "!", ";") and lines without ":"
//   are no settings; the key is what comes before the first ":", the value what follows,
//   without blanks at either end.
struct XscreensaverSetting {
  std::string key;    // as written; xscreensaver compares keys without case
  std::string value;  // as xscreensaver takes it
  // For the programs resource only (IsProgramsKey): what follows the ":" to the end of the
  // line (escapes undone, no blanks taken off), where value starts in it, and for each of its
  // characters the file's last byte it came from (the escaped character, for an escape).
  std::string rest;
  size_t valueAt = 0;
  std::vector<size_t> origins;
  size_t valueEnd = 0;  // the file's byte after the last one value came from
  size_t keyBegin = 0;  // the file's bytes the key and its ":" came from: [keyBegin, keyEnd)
  size_t keyEnd = 0;
  size_t begin = 0;  // the file's bytes read for it: [begin, end)
  size_t end = 0;
};

std::vector<XscreensaverSetting> ReadXscreensaverSettings(std::string_view file);

// Whether key names the programs resource, as xscreensaver matches it.
bool IsProgramsKey(std::string_view key);

}  // namespace saver::linux_platform
