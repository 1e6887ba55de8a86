#include "platform/linux/register/xscreensaver_file.h"

#include <strings.h>
#include <optional>

namespace saver::linux_platform {
namespace {

constexpr size_t kBufferStep = 1024;  // xscreensaver's first buffer, and each growth

// Text with the file offset of each character.
struct TracedText {
  std::string text;
  std::vector<size_t> origins;

  void Resize(size_t size) {
    text.resize(size);
    origins.resize(size);
  }
};

// fgets over the file, as xscreensaver calls it for one logical line.
class LineReader {
 public:
  explicit LineReader(std::string_view file) : file_(file) {}

  bool AtEnd() const { return at_ == file_.size(); }
  size_t At() const { return at_; }

  // The next logical line, joined but with its escapes still in.
  TracedText Next() {
    TracedText buffer;
    Fill(buffer, bufferSize_ - 2);
    size_t length = buffer.text.size();
    while (length > 2 && (buffer.text[length - 1] != '\n' || buffer.text[length - 2] == '\\')) {
      if (buffer.text[length - 2] == '\\') buffer.Resize(length - 2);
      bufferSize_ += kBufferStep;
      if (AtEnd()) break;
      Fill(buffer, bufferSize_ - buffer.text.size() - 2);
      length = buffer.text.size();
    }
    return buffer;
  }

 private:
  // Up to room bytes, through the next line feed; the text ends at a NUL byte (strlen).
  void Fill(TracedText& buffer, size_t room) {
    const size_t start = buffer.text.size();
    for (size_t n = 0; n < room && at_ < file_.size(); ++n) {
      const char c = file_[at_];
      buffer.text += c;
      buffer.origins.push_back(at_++);
      if (c == '\n') break;
    }
    const size_t nul = buffer.text.find('\0', start);
    if (nul != std::string::npos) buffer.Resize(nul);
  }

  std::string_view file_;
  size_t at_ = 0;
  size_t bufferSize_ = kBufferStep;  // kept from line to line, as xscreensaver keeps it
};

void Unescape(TracedText& line) {
  for (size_t i = 0; i < line.text.size(); ++i) {
    if (line.text[i] != '\\') continue;
    if (i + 1 == line.text.size()) {
      line.Resize(i);
      break;
    }
    const char c = line.text[i + 1];
    line.text[i] = c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
    line.text.erase(i + 1, 1);
    line.origins.erase(line.origins.begin() + static_cast<std::ptrdiff_t>(i) + 1);
  }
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
  setting.rest = line.text.substr(colon + 1);
  setting.valueAt = valueFirst - colon - 1;
  setting.origins.assign(line.origins.begin() + static_cast<std::ptrdiff_t>(colon) + 1,
                         line.origins.end());
  return setting;
}

}  // namespace

std::vector<XscreensaverSetting> ReadXscreensaverSettings(std::string_view file) {
  std::vector<XscreensaverSetting> settings;
  LineReader reader(file);
  while (!reader.AtEnd()) {
    const size_t begin = reader.At();
    TracedText line = reader.Next();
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
