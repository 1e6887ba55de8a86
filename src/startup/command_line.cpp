#include "startup/command_line.h"

#include <optional>

#include "settings/ascii_case.h"
#include "settings/integer_text.h"

namespace saver {
namespace {

// Bytes compare unsigned: 128..255 belong to words, 0 ends the line.
unsigned char At(std::string_view text, size_t pos) {
  return pos < text.size() ? static_cast<unsigned char>(text[pos]) : 0;
}

// Reads one word starting at pos; returns it and moves pos behind it.
std::string NextWord(std::string_view line, size_t& pos) {
  for (;;) {
    while (At(line, pos) != 0 && At(line, pos) <= ' ') ++pos;
    if (At(line, pos) == '"' && At(line, pos + 1) == '"') {
      pos += 2;
    } else {
      break;
    }
  }
  std::string word;
  while (At(line, pos) > ' ') {
    if (At(line, pos) != '"') {
      word += line[pos++];
      continue;
    }
    ++pos;
    while (At(line, pos) != 0 && At(line, pos) != '"') word += line[pos++];
    if (At(line, pos) != 0) ++pos;
  }
  return word;
}

int32_t ReadParentWindow(const std::string& parameter) {
  return ParseInteger(parameter).value_or(0);
}

}  // namespace

std::vector<std::string> SplitParameters(std::string_view commandLine) {
  size_t pos = 0;
  NextWord(commandLine, pos);  // the program's name
  std::vector<std::string> parameters;
  for (;;) {
    std::string word = NextWord(commandLine, pos);
    if (word.empty()) break;
    parameters.push_back(std::move(word));
  }
  return parameters;
}

void ParseCommandLine(TStartupState& startup, IProcess& process) {
  startup.SaverMode = smConfigure;
  const std::vector<std::string> parameters = SplitParameters(process.CommandLine());
  if (parameters.empty()) return;

  // The first character (normally "/" or "-") goes; only the letter after it counts. A lone
  // character leaves no letter and counts as no switch at all.
  const std::string switchText = UpperAscii(parameters[0]);
  if (switchText.size() < 2) return;
  const bool hasSecond = parameters.size() >= 2;
  switch (switchText[1]) {
    case 'A':
      if (!hasSecond) return;
      startup.SaverMode = smChangePassword;
      startup.ParentWindow = ReadParentWindow(parameters[1]);
      return;
    case 'C':
      return;
    case 'P':
      if (!hasSecond) return;
      startup.SaverMode = smPreview;
      startup.ParentWindow = ReadParentWindow(parameters[1]);
      return;
    default:
      startup.SaverMode = smFullScreen;
      startup.PreviousForeground = process.GetForegroundWindow();
      return;
  }
}

}  // namespace saver
