// The profile engine: any text parses; writing one key changes that key's line only (or adds
// it, with its section when missing), and the key then reads back as written.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "settings/profile_document.h"

namespace saver::fuzz {
namespace {

// A section or key name the way a program writes one: one line, no brackets, no "=", no
// comment mark, no blanks around it.
std::string Name(std::string raw, const char* fallback) {
  std::string name;
  for (char c : raw) {
    if (c != '\r' && c != '\n' && c != '=' && c != '[' && c != ']' && c != ';') name += c;
  }
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
  while (!name.empty() && blank(name.front())) name.erase(name.begin());
  while (!name.empty() && blank(name.back())) name.pop_back();
  return name.empty() ? fallback : name;
}

std::string OneLine(std::string value) {
  std::erase_if(value, [](char c) { return c == '\r' || c == '\n'; });
  return value;
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string WithoutCr(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The line as it was, or, for the file's last line that had no break, with the break that a
// line added after it brings.
bool SameLine(const std::string& before, const std::string& after, bool lastWithoutBreak) {
  return after == before || (lastWithoutBreak && after == before + "\r");
}

void CheckOnlyTheKeyChanged(std::string_view before, std::string_view after,
                            const std::string& section, const std::string& key,
                            const std::string& stored) {
  const std::vector<std::string> old = Lines(before), now = Lines(after);
  const bool openEnd = !before.empty() && before.back() != '\n';
  const std::string line = key + "=" + stored;
  size_t i = 0;
  while (i < old.size() && now[i] == old[i]) ++i;
  if (now.size() == old.size()) {
    // Replaced in place: the text before the first "=" stays.
    if (i == old.size()) return;
    Check(WithoutCr(now[i]) == WithoutCr(old[i].substr(0, old[i].find('=') + 1)) + stored,
          "the key's line holds the new value");
    for (size_t j = i + 1; j < old.size(); ++j) Check(now[j] == old[j], "other lines unchanged");
    return;
  }
  if (now.size() == old.size() + 1) {
    // Added inside its section.
    if (i == old.size() - 1 && i + 1 < now.size() && SameLine(old[i], now[i], openEnd)) ++i;
    Check(WithoutCr(now[i]) == line, "the added line is the key");
    for (size_t j = i; j < old.size(); ++j) {
      Check(SameLine(old[j], now[j + 1], openEnd && j + 1 == old.size()), "lines after it kept");
    }
    return;
  }
  Check(now.size() == old.size() + 2, "at most a section and a key are added");
  for (size_t j = 0; j < old.size(); ++j) {
    Check(SameLine(old[j], now[j], openEnd && j + 1 == old.size()), "the old lines are kept");
  }
  Check(WithoutCr(now[old.size()]) == "[" + section + "]", "the new section's header");
  Check(WithoutCr(now[old.size() + 1]) == line, "the new section's key");
}

}  // namespace
}  // namespace saver::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace saver;
  using namespace saver::fuzz;
  FuzzInput input(data, size);
  const std::string section = Name(input.Line(), "Set");
  const std::string key = Name(input.Line(), "key");
  const std::string value = OneLine(input.Line());
  const std::string_view text = input.Rest();

  ProfileDocument document(text);
  (void)document.SectionKeys(section);
  const std::string stored = StoredValue(value);
  document.Write(section, key, stored);
  Check(document.Find(section, key) == std::string_view(value), "the key reads as written");
  const std::string written = document.Text();
  CheckOnlyTheKeyChanged(text, written, section, key, stored);

  ProfileDocument again(written);
  Check(again.Find(section, key) == std::string_view(value), "the key reads back from the text");
  Check(again.Text() == written, "parsing and serializing keeps every byte");
  return 0;
}
