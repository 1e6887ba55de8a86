#pragma once

// A reader of ~/.xscreensaver that follows xscreensaver's own reading step by step (its
// parse_init_file, get_screenhacks, parse_screenhack and format_command, 6.06 to 6.15), kept
// apart from the product's reader so that tests of the product's edits judge them by
// xscreensaver's rules rather than by the product's understanding of them.

#include <strings.h>

#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace saver::testing {

struct ReferenceProgram {
  bool enabled = true;
  std::optional<std::string> visual;
  std::optional<std::string> name;
  std::string command;

  bool operator==(const ReferenceProgram&) const = default;
};

struct ReferenceReading {
  // Every "key: value" line, in order, except the programs resource in force.
  std::vector<std::pair<std::string, std::string>> others;
  std::optional<std::string> programs;  // the value of the last "programs" line
  std::vector<ReferenceProgram> list;   // its programs
};

namespace reference_detail {

// The blanks xscreensaver's strip() takes off both ends.
inline char* Strip(char* s) {
  while (*s == '\t' || *s == ' ' || *s == '\r' || *s == '\n') s++;
  char* end = s + std::strlen(s);
  while (end > s && (end[-1] == '\t' || end[-1] == ' ' || end[-1] == '\r' || end[-1] == '\n')) {
    *--end = 0;
  }
  return s;
}

inline bool Space(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

inline std::string FormatCommand(const char* in) {
  std::string out;
  while (*in) {
    if (*in == '\'' || *in == '"' || *in == '`' || *in == '\\') {
      out += in;
      break;
    }
    if (*in == ' ' || *in == '\t') {
      while (*in == ' ' || *in == '\t') in++;
      out += ' ';
    } else {
      out += *in++;
    }
  }
  while (!out.empty() && Space(out.back())) out.pop_back();
  if (out.size() > 7 && out.compare(out.size() - 6, 6, " -root") == 0) {
    out.replace(out.size() - 6, 6, " --root");
  }
  return out;
}

inline ReferenceProgram ParseScreenhack(const char* line) {
  ReferenceProgram h;
  while (Space(*line)) line++;
  if (*line == '-') {
    h.enabled = false;
    line++;
    while (Space(*line)) line++;
  }
  const char* s = line;
  while (*line && *line != ':' && *line != '"' && !Space(*line)) line++;
  if (*line != ':') {
    line = s;
  } else {
    h.visual = std::string(s, line);
    line++;
    while (Space(*line)) line++;
  }
  if (*line == '"') {
    line++;
    s = line;
    while (*line && *line != '"') line++;
    h.name = std::string(s, line);
    if (*line == '"') line++;
    while (Space(*line)) line++;
  }
  h.command = FormatCommand(line);
  return h;
}

inline std::vector<ReferenceProgram> Screenhacks(std::string d) {
  std::vector<ReferenceProgram> hacks;
  const size_t size = d.size();
  size_t start = 0;
  while (start < size) {
    while (d[start] == ' ' || d[start] == '\t' || d[start] == '\n') start++;
    size_t end = start;
    while (d[end] != 0 && d[end] != '\n') end++;
    d[end] = 0;
    hacks.push_back(ParseScreenhack(d.c_str() + start));
    start = end + 1;
  }
  return hacks;
}

// fgets on the file's bytes: at most n - 1 of them, through a line feed; false at the end.
class File {
 public:
  explicit File(std::string_view bytes) : bytes_(bytes) {}
  bool Gets(char* s, size_t n) {
    if (at_ == bytes_.size()) return false;
    size_t i = 0;
    while (i + 1 < n && at_ < bytes_.size()) {
      s[i] = bytes_[at_++];
      if (s[i++] == '\n') break;
    }
    s[i] = 0;
    return true;
  }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

}  // namespace reference_detail

inline ReferenceReading ReadAsXscreensaver(std::string_view bytes) {
  using namespace reference_detail;
  std::vector<std::pair<std::string, std::string>> entries;
  File in(bytes);
  size_t bufSize = 1024;  // xscreensaver's buffer, grown by 1024 at each join
  // What is read never passes the file's end: storage for that is enough.
  std::vector<char> buf(bytes.size() + 2);
  while (in.Gets(buf.data(), bufSize - 1)) {
    size_t L = std::strlen(buf.data());
    while (L > 2 && (buf[L - 1] != '\n' || buf[L - 2] == '\\')) {
      if (buf[L - 2] == '\\') {
        buf[L - 2] = 0;
        L -= 2;
      }
      bufSize += 1024;
      if (!in.Gets(buf.data() + L, bufSize - L - 1)) break;
      L = std::strlen(buf.data());
    }
    // The other escapes, in place; a backslash last in the text ends it. (xscreensaver moves
    // the rest of the text back at each escape; one pass here reads the same.)
    size_t out = 0;
    for (size_t i = 0; buf[i]; i++, out++) {
      if (buf[i] != '\\') {
        buf[out] = buf[i];
        continue;
      }
      const char next = buf[i + 1];
      if (next == 0) break;
      buf[out] = next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
      i++;
    }
    buf[out] = 0;
    char* key = Strip(buf.data());
    if (*key == '#' || *key == '!' || *key == ';' || *key == '\n' || *key == 0) continue;
    char* value = std::strchr(key, ':');
    if (!value) continue;  // "unparsable line"
    *value++ = 0;
    value = Strip(value);
    entries.emplace_back(key, value);
  }
  ReferenceReading reading;
  size_t last = entries.size();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (strcasecmp(entries[i].first.c_str(), "programs") == 0) last = i;
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i != last) reading.others.push_back(entries[i]);
  }
  if (last < entries.size()) {
    reading.programs = entries[last].second;
    reading.list = Screenhacks(entries[last].second);
  }
  return reading;
}

// A command as xscreensaver keeps it once read from the list.
inline std::string ReferenceCommand(const std::string& command) {
  return reference_detail::FormatCommand(command.c_str());
}

}  // namespace saver::testing
