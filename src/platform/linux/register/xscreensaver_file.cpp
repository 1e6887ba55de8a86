#include "platform/linux/register/xscreensaver_file.h"

#include <strings.h>

#include <algorithm>
#include <optional>

namespace saver::linux_platform {
namespace {

constexpr size_t kBufferStep = 1024;  // xscreensaver's first buffer, and each growth

// Text with, for each character, the file's last byte it came from.
struct TracedText {
  std::string text;
  std::vector<size_t> origins;

  void Resize(size_t size) {
    text.resize(size);
    origins.resize(size);
  }
  void Append(std::string_view piece, size_t origin) {
    const size_t start = text.size();
    text += piece;
    origins.resize(text.size());
    for (size_t i = 0; i < piece.size(); ++i) origins[start + i] = origin + i;
  }
};

// fgets over the file, as xscreensaver calls it for one logical line.
class LineReader {
 public:
  explicit LineReader(std::string_view file) : file_(file) {}

  bool AtEnd() const { return at_ == file_.size(); }
  size_t At() const { return at_; }

  // The next logical line, joined but with its escapes still in.
  void Next(TracedText& buffer) {
    buffer.Resize(0);
    Fill(buffer, bufferSize_ - 2);
    size_t length = buffer.text.size();
    while (length > 2 && (buffer.text[length - 1] != '\n' || buffer.text[length - 2] == '\\')) {
      if (buffer.text[length - 2] == '\\') buffer.Resize(length - 2);
      bufferSize_ += kBufferStep;
      if (AtEnd()) break;
      Fill(buffer, bufferSize_ - buffer.text.size() - 2);
      length = buffer.text.size();
    }
  }

 private:
  // Up to room bytes, through the next line feed; the text ends at a NUL byte (strlen).
  void Fill(TracedText& buffer, size_t room) {
    std::string_view piece = file_.substr(at_, room);
    piece = piece.substr(0, std::min(piece.find('\n'), piece.size() - 1) + 1);
    at_ += piece.size();
    buffer.Append(piece.substr(0, piece.find('\0')), at_ - piece.size());
  }

  std::string_view file_;
  size_t at_ = 0;
  size_t bufferSize_ = kBufferStep;  // kept from line to line, as xscreensaver keeps it
};

void Unescape(TracedText& line) {
  size_t kept = 0;
  for (size_t i = 0; i < line.text.size(); ++kept) {
    // The run up to the next backslash stays as it is.
    const size_t run = std::min(line.text.find('\\', i), line.text.size()) - i;
    if (kept != i) {
      std::copy(line.text.begin() + static_cast<std::ptrdiff_t>(i),
                line.text.begin() + static_cast<std::ptrdiff_t>(i + run),
                line.text.begin() + static_cast<std::ptrdiff_t>(kept));
      std::copy(line.origins.begin() + static_cast<std::ptrdiff_t>(i),
                line.origins.begin() + static_cast<std::ptrdiff_t>(i + run),
                line.origins.begin() + static_cast<std::ptrdiff_t>(kept));
    }
    kept += run;
    i += run;
    if (i == line.text.size()) break;
    if (i + 1 == line.text.size()) break;  // a backslash last in the text goes
    const char c = line.text[i + 1];
    line.text[kept] = c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
    line.origins[kept] = line.origins[i + 1];
    i += 2;
  }
  line.Resize(kept);
}

bool Blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// [first, last) of text without blanks at either end.
std::pair<size_t, size_t> Stripped(const std::string& text, size_t first, size_t last) {
  while (first < last && Blank(text[first])) ++first;
  while (last > first && Blank(text[last - 1])) --last;
  return {first, last};
}

std::optional<XscreensaverSetting> SettingOf(const TracedText& line) {
  const auto [first, last] = Stripped(line.text, 0, line.text.size());
  if (first == last) return std::nullopt;
  const char lead = line.text[first];
  if (lead == '#' || lead == '!' || lead == ';') return std::nullopt;
  const size_t colon = line.text.find(':', first);
  if (colon == std::string::npos || colon >= last) return std::nullopt;
  const auto [valueFirst, valueLast] = Stripped(line.text, colon + 1, last);
  XscreensaverSetting setting;
  setting.key = line.text.substr(first, colon - first);
  setting.value = line.text.substr(valueFirst, valueLast - valueFirst);
  if (!IsProgramsKey(setting.key)) return setting;
  setting.rest = line.text.substr(colon + 1);
  setting.valueAt = valueFirst - colon - 1;
  setting.valueEnd = line.origins[valueLast > valueFirst ? valueLast - 1 : colon] + 1;
  setting.keyBegin = line.origins[first];
  setting.keyEnd = line.origins[colon] + 1;
  setting.origins.assign(line.origins.begin() + static_cast<std::ptrdiff_t>(colon) + 1,
                         line.origins.end());
  return setting;
}

}  // namespace

std::vector<XscreensaverSetting> ReadXscreensaverSettings(std::string_view file) {
  std::vector<XscreensaverSetting> settings;
  LineReader reader(file);
  TracedText line;
  while (!reader.AtEnd()) {
    const size_t begin = reader.At();
    reader.Next(line);
    Unescape(line);
    if (std::optional<XscreensaverSetting> setting = SettingOf(line)) {
      setting->begin = begin;
      setting->end = reader.At();
      settings.push_back(std::move(*setting));
    }
  }
  return settings;
}

bool IsProgramsKey(std::string_view key) {
  return key.size() == 8 && strncasecmp(key.data(), "programs", 8) == 0;
}

}  // namespace saver::linux_platform
