/*
 * Splits the programs value of ~/.xscreensaver into one program per line. Each line is parsed as
 * an optional "-" that disables it, an optional visual ending in ":", an optional quoted name, and
 * then the command. Each program keeps its [begin, end) offsets in the list, line feed included,
 * so a caller can cut out the whole line. XscreensaverCommandAsRead brings commands to one form:
 * blank runs become single spaces up to the first quote or backslash, and a trailing " -root"
 * becomes " --root".
 */
#include "platform/linux/register/xscreensaver_program_list.h"

namespace saver::linux_platform {
namespace {

// isspace in the C locale.
bool Space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

size_t SkipSpace(std::string_view text, size_t at) {
  while (at < text.size() && Space(text[at])) ++at;
  return at;
}

XscreensaverProgram ParseProgram(std::string_view line) {
  XscreensaverProgram program;
  size_t at = SkipSpace(line, 0);
  if (at < line.size() && line[at] == '-') {
    program.enabled = false;
    at = SkipSpace(line, at + 1);
  }
  size_t end = at;
  while (end < line.size() && line[end] != ':' && line[end] != '"' && !Space(line[end])) ++end;
  if (end < line.size() && line[end] == ':') {
    program.visual = std::string(line.substr(at, end - at));
    at = SkipSpace(line, end + 1);
  }
  if (at < line.size() && line[at] == '"') {
    end = line.find('"', at + 1);
    // With no closing quote, the name runs to the end of the line, the command is empty, and
    // nameOpen records this.
    program.nameOpen = end == std::string_view::npos;
    if (program.nameOpen) end = line.size();
    program.name = std::string(line.substr(at + 1, end - at - 1));
    at = SkipSpace(line, end == line.size() ? end : end + 1);
  }
  program.command = XscreensaverCommandAsRead(line.substr(at));
  return program;
}

}  // namespace

std::vector<XscreensaverProgram> ReadXscreensaverPrograms(std::string_view list) {
  std::vector<XscreensaverProgram> programs;
  size_t start = 0;
  while (start < list.size()) {
    // Blank lines and indentation are skipped, so begin falls on the program's first visible
    // character; "\r" is not skipped.
    while (start < list.size() &&
           (list[start] == ' ' || list[start] == '\t' || list[start] == '\n')) {
      ++start;
    }
    size_t end = list.find('\n', start);
    if (end == std::string_view::npos) end = list.size();
    XscreensaverProgram program = ParseProgram(list.substr(start, end - start));
    program.begin = start;
    program.end = end == list.size() ? end : end + 1;
    programs.push_back(std::move(program));
    // On the last line, end is list.size(), so start moves past the end and the loop stops.
    start = end + 1;
  }
  return programs;
}

std::string XscreensaverCommandAsRead(std::string_view command) {
  std::string read;
  for (size_t at = 0; at < command.size();) {
    const char c = command[at];
    // Past a quote or backslash, blanks may be quoted, so the rest is kept as written: "a  'b  c'"
    // reads as "a 'b  c'".
    if (c == '\'' || c == '"' || c == '`' || c == '\\') {
      read += command.substr(at);  // the shell's quoting: kept as it stands
      break;
    }
    if (c == ' ' || c == '\t') {
      while (at < command.size() && (command[at] == ' ' || command[at] == '\t')) ++at;
      read += ' ';
      continue;
    }
    read += c;
    ++at;
  }
  while (!read.empty() && Space(read.back())) read.pop_back();
  const std::string_view oldRoot = " -root";
  // For example, "/x/Fish -root" becomes "/x/Fish --root". A command already ending in " --root"
  // does not match, and at least two characters must come before " -root".
  if (read.size() > 7 && read.ends_with(oldRoot)) {
    read.resize(read.size() - oldRoot.size());
    read += " --root";
  }
  return read;
}

}  // namespace saver::linux_platform
