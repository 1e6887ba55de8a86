#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace saver::linux_platform {

// One program of xscreensaver's list, as xscreensaver parses it: an optional "-" (disabled),
// an optional visual before a ":", an optional name in double quotes, then the command.
struct XscreensaverProgram {
  bool enabled = true;
  std::optional<std::string> visual;
  std::optional<std::string> name;
  std::string command;    // as XscreensaverCommandAsRead leaves it
  bool nameOpen = false;  // a name without its closing quote, run on to the program's end
  size_t begin = 0;       // where in the list's text: from its first character to after the
  size_t end = 0;         // line feed that ends it (or the end of the text)

  bool SameAs(const XscreensaverProgram& other) const {
    return enabled == other.enabled && visual == other.visual && name == other.name &&
           command == other.command;
  }
};

// The programs of the value of the programs resource: each ends at a line feed; blanks and
// line feeds before one are skipped.
std::vector<XscreensaverProgram> ReadXscreensaverPrograms(std::string_view list);

// A command as xscreensaver keeps it: runs of blanks made one space up to the first quote or
// backslash, blanks at the end gone, and a final " -root" read as " --root".
std::string XscreensaverCommandAsRead(std::string_view command);

}  // namespace saver::linux_platform
