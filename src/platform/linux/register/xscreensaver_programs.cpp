#include "platform/linux/register/xscreensaver_programs.h"

#include <cstddef>
#include <vector>

namespace saver::linux_platform {
namespace {

// How this program writes the resource when the file has none.
constexpr char kHeaderLine[] = "programs:\t\\\n";
constexpr char kBlanks[] = " \t\r\n";

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

// xscreensaver joins a line that ends in a backslash with the next one.
bool Continues(const std::string& line) {
  return line.size() >= 2 && line[line.size() - 1] == '\n' && line[line.size() - 2] == '\\';
}

// The physical lines of the programs resource, and where its value starts on the first one.
struct Resource {
  size_t first = 0;
  size_t last = 0;
  size_t valueStart = 0;
};

// The last programs resource of the file: the one xscreensaver's resource database keeps.
std::optional<Resource> FindPrograms(const std::vector<std::string>& lines) {
  std::optional<Resource> found;
  for (size_t i = 0; i < lines.size();) {
    size_t last = i;
    while (last + 1 < lines.size() && Continues(lines[last])) ++last;
    const std::string& line = lines[i];
    size_t key = line.find_first_not_of(kBlanks);
    if (key != std::string::npos && line[key] == '*') ++key;
    if (key != std::string::npos && line.compare(key, 9, "programs:") == 0) {
      found = Resource{i, last, key + 9};
    }
    i = last + 1;
  }
  return found;
}

// One program of the list: its text with escapes undone, and the lines holding it.
struct Entry {
  std::string text;
  size_t firstLine = 0;
  size_t lastLine = 0;
  bool started = false;     // has shown something other than blanks
  bool terminated = false;  // ended by "\n"
};

struct ProgramList {
  std::vector<Entry> entries;  // programs with text, in order
  std::vector<int> claims;     // per line of the file: entries with text on it
};

// Reads the resource the way xscreensaver does: line joins, then escapes; "\n" ends a program.
ProgramList ReadPrograms(const std::vector<std::string>& lines, const Resource& resource) {
  ProgramList list;
  list.claims.assign(lines.size(), 0);
  list.claims[resource.first] = 1;  // the key itself
  Entry entry;
  auto finish = [&](bool terminated) {
    entry.terminated = terminated;
    if (entry.started && entry.text.find_first_not_of(kBlanks) != std::string::npos) {
      list.entries.push_back(entry);
    }
    entry = Entry{};
  };
  for (size_t i = resource.first; i <= resource.last; ++i) {
    std::string line = lines[i];
    if (i == resource.first) line.erase(0, resource.valueStart);
    if (Continues(line)) line.resize(line.size() - 2);
    bool claimed = false;
    for (size_t at = 0; at < line.size(); ++at) {
      char c = line[at];
      if (c == '\\' && at + 1 < line.size()) {
        c = line[++at];
        if (c == 'n') {
          if (!entry.started) entry.firstLine = i;
          entry.started = true;
          entry.lastLine = i;
          if (!claimed) ++list.claims[i];
          claimed = true;
          finish(true);
          claimed = false;
          continue;
        }
        c = c == 'r' ? '\r' : c == 't' ? '\t' : c;
      } else if (c == '\n') {
        continue;
      }
      if (c != ' ' && c != '\t' && c != '\r') {
        if (!entry.started) entry.firstLine = i;
        entry.started = true;
        entry.lastLine = i;
        if (!claimed) ++list.claims[i];
        claimed = true;
      }
      if (entry.started) entry.text += c;
    }
  }
  finish(false);
  return list;
}

// The command of a program as xscreensaver's own reading keeps it: after the "-" of a disabled
// program, a visual and a quoted name; blanks squeezed up to the first character the shell
// treats specially; a final " -root" read as " --root".
std::string CommandOf(const std::string& text) {
  size_t at = text.find_first_not_of(" \t");
  if (at == std::string::npos) return "";
  if (text[at] == '-') at = text.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos) return "";
  size_t visual = at;
  while (visual < text.size() && text[visual] != ':' && text[visual] != '"' &&
         text[visual] != ' ' && text[visual] != '\t') {
    ++visual;
  }
  if (visual < text.size() && text[visual] == ':') {
    at = text.find_first_not_of(" \t", visual + 1);
    if (at == std::string::npos) return "";
  }
  if (text[at] == '"') {
    const size_t close = text.find('"', at + 1);
    if (close == std::string::npos) return "";
    at = text.find_first_not_of(" \t", close + 1);
    if (at == std::string::npos) return "";
  }
  std::string command;
  bool squeeze = true;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\'' || c == '"' || c == '`' || c == '\\') squeeze = false;
    if (squeeze && (c == ' ' || c == '\t')) {
      if (command.empty() || command.back() != ' ') command += ' ';
      continue;
    }
    command += c;
  }
  while (!command.empty() && (command.back() == ' ' || command.back() == '\t' ||
                              command.back() == '\r' || command.back() == '\n')) {
    command.pop_back();
  }
  const std::string oldRoot = " -root";
  if (command.size() > oldRoot.size() &&
      command.compare(command.size() - oldRoot.size(), oldRoot.size(), oldRoot) == 0) {
    command.insert(command.size() - oldRoot.size() + 1, "-");
  }
  return command;
}

// Backslashes doubled, so that reading the file gives the text back.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string ProgramLine(const std::string& name, const std::string& command) {
  std::string shownName;
  for (char c : name) {
    if (c != '"' && static_cast<unsigned char>(c) >= ' ') shownName += c;
  }
  return "  \"" + Escaped(shownName) + "\"  " + Escaped(command) + " \\n\\\n";
}

// The one-line resource spread over lines, with the new program last.
std::string SpreadProgramsLine(const std::string& line, size_t valueStart,
                               const std::string& program) {
  std::string value = line.substr(valueStart);
  while (!value.empty() && (value.back() == '\n' || value.back() == '\r' || value.back() == ' ' ||
                            value.back() == '\t')) {
    value.pop_back();
  }
  const size_t start = value.find_first_not_of(" \t");
  value = start == std::string::npos ? "" : value.substr(start);
  std::string spread = line.substr(0, valueStart) + "\t\\\n";
  if (!value.empty()) {
    const bool ended = value.size() >= 2 && value.compare(value.size() - 2, 2, "\\n") == 0;
    spread += "  " + value + (ended ? "" : " \\n") + "\\\n";
  }
  return spread + program + "\n";
}

}  // namespace

std::string XscreensaverCommand(const std::string& saverPath) {
  bool plain = !saverPath.empty();
  for (char c : saverPath) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '/' || c == '.' || c == '_' || c == '-' || c == '+' || c == ',' ||
                      c == '@' || c == '%';
    plain = plain && safe;
  }
  if (plain) return saverPath + " --root";
  std::string quoted = "'";
  for (char c : saverPath) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "' --root";
}

std::optional<std::string> AddXscreensaverProgram(const std::string& text, const std::string& name,
                                                  const std::string& command) {
  std::vector<std::string> lines = SplitLines(text);
  const std::string program = ProgramLine(name, command);
  const std::optional<Resource> resource = FindPrograms(lines);
  if (!resource) {
    std::string added = text;
    if (!added.empty() && added.back() != '\n') added += '\n';
    return added + kHeaderLine + program + "\n";
  }
  const ProgramList list = ReadPrograms(lines, *resource);
  const std::string wanted = CommandOf(command);
  for (const Entry& entry : list.entries) {
    if (CommandOf(entry.text) == wanted) return text;
  }
  // After the last program when lines follow it within the resource (xscreensaver ends the
  // list with an empty line), else before it; a list on its key's line is spread first.
  size_t insertAt = resource->last;
  if (!list.entries.empty()) {
    const Entry& last = list.entries.back();
    insertAt =
        last.terminated && last.lastLine < resource->last ? last.lastLine + 1 : last.firstLine;
  }
  if (insertAt <= resource->first) {
    // A program wrapped over the key's line and the next cannot be split by a new line.
    if (resource->last != resource->first) return std::nullopt;
    lines[resource->first] =
        SpreadProgramsLine(lines[resource->first], resource->valueStart, program);
    return Join(lines);
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), program);
  return Join(lines);
}

std::optional<std::string> RemoveXscreensaverProgram(const std::string& text,
                                                     const std::string& command) {
  std::vector<std::string> lines = SplitLines(text);
  const std::optional<Resource> resource = FindPrograms(lines);
  if (!resource) return text;
  const ProgramList list = ReadPrograms(lines, *resource);
  const std::string wanted = CommandOf(command);
  std::vector<bool> removed(lines.size(), false);
  size_t removedCount = 0;
  for (const Entry& entry : list.entries) {
    if (CommandOf(entry.text) != wanted) continue;
    // Only lines that hold this program alone can go, and never the resource's last line,
    // which ends the list.
    if (entry.lastLine >= resource->last) return std::nullopt;
    for (size_t i = entry.firstLine; i <= entry.lastLine; ++i) {
      if (list.claims[i] > 1 || i == resource->first) return std::nullopt;
      removed[i] = true;
      ++removedCount;
    }
  }
  if (removedCount == 0) return text;
  // A resource this program added, now empty, goes whole.
  const size_t kept = resource->last - resource->first + 1 - removedCount;
  if (kept == 2 && lines[resource->first] == kHeaderLine &&
      (lines[resource->last] == "\n" || lines[resource->last].empty())) {
    removed[resource->first] = removed[resource->last] = true;
  }
  std::string result;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!removed[i]) result += lines[i];
  }
  return result;
}

}  // namespace saver::linux_platform
