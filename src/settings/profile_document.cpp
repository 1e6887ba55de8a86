/*
 * Holds ini-style text as a chain of lines so it can be edited and written back with its layout
 * intact. Parse splits the text into lines, records the first line-break style to use for new
 * lines, and has ParseLine file each key under the first section of its name, with A to Z folded.
 * Find and SectionKeys read from that index. Write either rewrites a key's line after its "=" or
 * inserts a new line after the section's last filled line, appending a header first when the
 * section is new. Text joins the lines in chain order.
 */
#include "settings/profile_document.h"

#include "settings/ascii_case.h"

namespace saver {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view Trim(std::string_view text) {
  text = TrimLeft(text);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The value as read: blanks trimmed, then one pair of matching quotes taken off.
std::string_view CleanValue(std::string_view raw) {
  std::string_view value = Trim(raw);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

std::string Joined(std::string_view a, std::string_view b, std::string_view c) {
  std::string text;
  text.reserve(a.size() + b.size() + c.size());
  text.append(a).append(b).append(c);
  return text;
}

}  // namespace

ProfileDocument::ProfileDocument(std::string_view text) {
  Parse(text);
}

void ProfileDocument::Parse(std::string_view text) {
  bool styleFound = false;
  // Stays -1 until the first header, so lines before it belong to no section.
  int section = -1;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    Break lineBreak = Break::Lf;
    size_t textEnd = end;
    // A last line with no newline keeps Break::None, so Text writes it back without one.
    if (end == std::string_view::npos) {
      end = textEnd = text.size();
      lineBreak = Break::None;
    } else if (end > start && text[end - 1] == '\r') {
      textEnd = end - 1;
      lineBreak = Break::CrLf;
    }
    // New lines use the break of the first line that has one; for "a\r\nb\n", inserted lines get
    // CRLF.
    if (!styleFound && lineBreak != Break::None) {
      style_ = lineBreak;
      styleFound = true;
    }
    int index = static_cast<int>(lines_.size());
    lines_.push_back({std::string(text.substr(start, textEnd - start)), lineBreak, -1});
    // Lines are chained through next so that inserted lines can sit between parsed ones while
    // lines_ only grows and indexes stay valid.
    if (last_ >= 0) lines_[last_].next = index;
    if (first_ < 0) first_ = index;
    last_ = index;
    ParseLine(index, section);
    start = end + 1;
  }
}

// Sorts one line into the sections. section is the index of the section being read, -1 before
// the first header and inside a repeated section (only the first of a name counts).
void ProfileDocument::ParseLine(int line, int& section) {
  std::string_view text = lines_[line].text;
  // A byte-order mark left by an editor is not part of the first line's name.
  if (line == 0 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  text = TrimLeft(text);
  if (!text.empty() && text.front() == '[') {
    // The last "]" closes the name, so "[a]b]" names the section "a]b".
    size_t close = text.rfind(']');
    if (close != std::string_view::npos) {
      auto [it, added] =
          firstSection_.emplace(LowerAscii(text.substr(1, close - 1)), sections_.size());
      if (!added) {
        // Keys under a repeated header are ignored until the next new header.
        section = -1;
        return;
      }
      section = static_cast<int>(sections_.size());
      sections_.emplace_back();
      // Keys written to a new section go right after its header until a filled line follows.
      sections_.back().lastFilledLine = line;
      return;
    }
  }
  if (section < 0 || text.empty()) return;
  Section& current = sections_[section];
  // Every non-blank line, comments included, moves the insertion point, so a key written later
  // goes after it.
  if (!Trim(text).empty()) current.lastFilledLine = line;
  if (text.front() == ';') return;
  size_t equals = text.find('=');
  if (equals == std::string_view::npos) return;
  // Name and value are trimmed, and the value also loses one pair of matching quotes: key = "a b"
  // stores a b.
  current.keys.push_back({std::string(Trim(text.substr(0, equals))),
                          std::string(CleanValue(text.substr(equals + 1))), line});
}

const ProfileDocument::Section* ProfileDocument::FindSection(std::string_view name) const {
  auto it = firstSection_.find(LowerAscii(name));
  return it == firstSection_.end() ? nullptr : &sections_[it->second];
}

ProfileDocument::Key* ProfileDocument::FindKey(Section& section, std::string_view name) {
  // The key index is built on the first lookup; the first key of a name wins, as with sections.
  if (!section.indexed) {
    section.firstKey.reserve(section.keys.size());
    for (size_t i = 0; i < section.keys.size(); ++i) {
      section.firstKey.emplace(LowerAscii(section.keys[i].name), i);
    }
    section.indexed = true;
  }
  auto it = section.firstKey.find(LowerAscii(name));
  return it == section.firstKey.end() ? nullptr : &section.keys[it->second];
}

std::optional<std::string_view> ProfileDocument::Find(std::string_view section,
                                                      std::string_view key) {
  Section* found = FindSection(section);
  if (found == nullptr) return std::nullopt;
  const Key* entry = FindKey(*found, key);
  if (entry == nullptr) return std::nullopt;
  return std::string_view(entry->value);
}

std::vector<std::string> ProfileDocument::SectionKeys(std::string_view section) const {
  std::vector<std::string> names;
  const Section* found = FindSection(section);
  if (found == nullptr) return names;
  names.reserve(found->keys.size());
  for (const Key& key : found->keys) names.push_back(key.name);
  return names;
}

int ProfileDocument::InsertAfter(int previous, std::string text) {
  int index = static_cast<int>(lines_.size());
  // The new line takes over its neighbour's next, which splices it into the chain.
  lines_.push_back({std::move(text), style_, lines_[previous].next});
  Line& before = lines_[previous];
  before.next = index;
  // A last line without a break gets one so that the new line does not run onto it.
  if (before.lineBreak == Break::None) before.lineBreak = style_;
  if (previous == last_) last_ = index;
  return index;
}

int ProfileDocument::AppendLine(std::string text) {
  if (last_ < 0) {
    lines_.push_back({std::move(text), style_, -1});
    first_ = last_ = static_cast<int>(lines_.size()) - 1;
    return last_;
  }
  return InsertAfter(last_, std::move(text));
}

void ProfileDocument::Write(std::string_view section, std::string_view key,
                            std::string_view value) {
  Section* found = FindSection(section);
  if (found == nullptr) {
    // The header of a new section goes at the end of the text.
    int header = AppendLine(Joined("[", section, "]"));
    firstSection_.emplace(LowerAscii(section), sections_.size());
    found = &sections_.emplace_back();
    found->lastFilledLine = header;
  }
  if (Key* entry = FindKey(*found, key)) {
    std::string& text = lines_[entry->line].text;
    // Everything after the first "=" is replaced, which keeps the key as written and any spacing
    // before the "=".
    text.resize(text.find('=') + 1);
    text.append(value);
    // The stored value is cleaned the same way Parse would read it back.
    entry->value = std::string(CleanValue(value));
    return;
  }
  int line = InsertAfter(found->lastFilledLine, Joined(key, "=", value));
  found->lastFilledLine = line;
  found->keys.push_back({std::string(key), std::string(CleanValue(value)), line});
  found->firstKey.emplace(LowerAscii(key), found->keys.size() - 1);
}

std::string ProfileDocument::Text() const {
  size_t size = 0;
  // Two bytes per line covers the longest line break, so one reservation is enough.
  for (int i = first_; i >= 0; i = lines_[i].next) size += lines_[i].text.size() + 2;
  std::string text;
  text.reserve(size);
  for (int i = first_; i >= 0; i = lines_[i].next) {
    const Line& line = lines_[i];
    text += line.text;
    if (line.lineBreak == Break::CrLf) text += "\r\n";
    if (line.lineBreak == Break::Lf) text += '\n';
  }
  return text;
}

std::string StoredValue(std::string_view value) {
  // A value that reading would change, because of outer blanks or matching outer quotes, is
  // wrapped in double quotes so that CleanValue gives it back unchanged; " a" is stored as "" a""
  // and read back as " a".
  if (CleanValue(value) == value) return std::string(value);
  return Joined("\"", value, "\"");
}

}  // namespace saver
