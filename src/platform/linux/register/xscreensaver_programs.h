#pragma once

#include <optional>
#include <string>

namespace saver::linux_platform {

// xscreensaver's list of programs, the "programs" resource of ~/.xscreensaver: one saver's
// entry added or removed, every other line of the file kept byte for byte.

// The command xscreensaver runs for a saver: its path, in single quotes when the shell would
// split or expand it, and "--root".
std::string XscreensaverCommand(const std::string& saverPath);

// The text with an entry named name that runs command appended to the programs (before the
// last line of a list that does not end in an empty line, as xscreensaver writes it). Without
// a programs resource, one holding only this entry is appended; a list written on one line is
// first spread over lines of their own. Unchanged when an entry runs command already. nullopt
// when the list ends in a program wrapped over its key's line, which a new line would split.
std::optional<std::string> AddXscreensaverProgram(const std::string& text, const std::string& name,
                                                  const std::string& command);

// The text without the entries that run command (enabled or not, however xscreensaver has
// formatted them); a programs resource that held nothing else and was written as
// AddXscreensaverProgram writes it goes too. nullopt when such an entry shares a line with
// other text, which only a hand edit can take apart.
std::optional<std::string> RemoveXscreensaverProgram(const std::string& text,
                                                     const std::string& command);

}  // namespace saver::linux_platform
