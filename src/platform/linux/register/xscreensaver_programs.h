#pragma once

#include <optional>
#include <string>

namespace saver::linux_platform {

// xscreensaver's list of programs, the "programs" resource of ~/.xscreensaver: one saver's
// entry added or taken back. The file is read as xscreensaver reads it (xscreensaver_file.h),
// and an edit is made only when xscreensaver then reads every other setting and program as
// before; else the file is left as it is, with the reason.

// The command xscreensaver runs for a saver: its path, in single quotes when the shell would
// split or expand it, and "--root".
std::string XscreensaverCommand(const std::string& saverPath);

// The line that holds the saver in a list spread over lines, as this program adds it and as a
// hand may: `  "name"  command \n\` and a line feed.
std::string XscreensaverProgramLine(const std::string& name, const std::string& command);

// Why a file is left as it is.
enum class ProgramsRefusal {
  kSharedLine,  // taking back: the saver's program shares a line with other text
  kLongLine,    // a line (or the saver's) is longer than xscreensaver reads at once, which can
                // lose bytes
  kOpenName,    // a program's name has no closing quote, so that it runs on into what follows
  kOtherShape,  // any other file no edit of whole lines keeps as xscreensaver reads it
};

struct ProgramsEdit {
  std::string text;                        // the file as it is to be; unchanged: nothing to do
  std::optional<ProgramsRefusal> refusal;  // when set, text is the file as it was
};

// Adds the saver as the smallest edit: its line among the lines of the last programs resource
// (after the last program where the lines allow it); without such a place, the resource's last
// line ended with " \n\" and the saver, on a line of its own, after it; without a resource, one
// holding only the saver at the end of the file (at its start when the file does not end in a
// complete line). Unchanged when the list runs the saver's command already. Only an edit that
// RemoveXscreensaverProgram takes back byte for byte is made.
ProgramsEdit AddXscreensaverProgram(const std::string& text, const std::string& name,
                                    const std::string& command);

// Takes the saver out: exactly what AddXscreensaverProgram added when the file is otherwise as
// it was then (other settings may have changed); else the lines that hold nothing but a
// program running the saver's command, however xscreensaver has rewritten it.
ProgramsEdit RemoveXscreensaverProgram(const std::string& text, const std::string& name,
                                       const std::string& command);

}  // namespace saver::linux_platform
