#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace saver {

// The parsed text of a private-profile file. Every line keeps its own bytes and line break, so
// that writing back changes only the lines a write touches. Lines form a linked list, so that a
// key added inside a section costs nothing for the lines after it.
class ProfileDocument {
 public:
  explicit ProfileDocument(std::string_view text);

  // The value of the first matching key of the first matching section.
  std::optional<std::string_view> Find(std::string_view section, std::string_view key);

  // The key names of the first matching section, in file order.
  std::vector<std::string> SectionKeys(std::string_view section) const;

  void Write(std::string_view section, std::string_view key, std::string_view value);

  std::string Text() const;

 private:
  enum class Break : uint8_t { None, Lf, CrLf };

  struct Line {
    std::string text;  // without its line break
    Break lineBreak = Break::None;
    int next = -1;
  };

  struct Key {
    std::string name;
    std::string value;
    int line = -1;
  };

  struct Section {
    int lastFilledLine = -1;  // the last non-blank line, where a new key goes after
    std::vector<Key> keys;
    // Lower-case name to the first key of that name; built on the first look-up.
    std::unordered_map<std::string, size_t> firstKey;
    bool indexed = false;
  };

  void Parse(std::string_view text);
  void ParseLine(int line, int& section);
  const Section* FindSection(std::string_view name) const;
  Section* FindSection(std::string_view name) {
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
  }
  Key* FindKey(Section& section, std::string_view name);
  int InsertAfter(int previous, std::string text);
  int AppendLine(std::string text);

  std::vector<Line> lines_;
  int first_ = -1;
  int last_ = -1;
  Break style_ = Break::CrLf;  // the break of new lines: the file's own, CRLF for a new file
  std::vector<Section> sections_;
  std::unordered_map<std::string, size_t> firstSection_;  // lower-case name to first section
};

// The text to write for value so that reading it gives value back: the value itself, or the
// value in double quotes when reading would take blanks or quotes off it.
std::string StoredValue(std::string_view value);

}  // namespace saver
