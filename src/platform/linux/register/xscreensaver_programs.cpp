#include "platform/linux/register/xscreensaver_programs.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/linux/register/xscreensaver_file.h"
#include "platform/linux/register/xscreensaver_program_list.h"

namespace saver::linux_platform {
namespace {

// How this program starts a resource when the file has none.
constexpr std::string_view kHeaderLine = "programs:\t\\\n";
// What ends the last program of a list spread to take the saver on a line after it.
constexpr std::string_view kSpreadEnd = " \\n\\\n";
// xscreensaver reads this much of a line at first; past it a backslash can be lost.
constexpr size_t kLongLine = 1000;

// The saver, and the texts that hold it in the file.
struct Saver {
  std::string command;   // as xscreensaver keeps it
  std::string line;      // XscreensaverProgramLine
  std::string lastLine;  // in a spread list: line without its " \n\" and line feed
};

// What xscreensaver takes from a file: every setting but the programs in force, and those.
struct Reading {
  std::vector<std::pair<std::string, std::string>> others;
  std::optional<XscreensaverSetting> programs;  // the last programs resource
  std::vector<XscreensaverProgram> list;
};

Reading Read(std::string_view text) {
  Reading reading;
  std::vector<XscreensaverSetting> settings = ReadXscreensaverSettings(text);
  auto last = std::find_if(settings.rbegin(), settings.rend(),
                           [](const XscreensaverSetting& s) { return IsProgramsKey(s.key); });
  for (auto it = settings.begin(); it != settings.end(); ++it) {
    if (last != settings.rend() && it == last.base() - 1) continue;
    reading.others.emplace_back(std::move(it->key), std::move(it->value));
  }
  if (last != settings.rend()) {
    reading.list = ReadXscreensaverPrograms(last->value);
    reading.programs = std::move(*last);
  }
  return reading;
}

size_t CountRunning(const std::vector<XscreensaverProgram>& list, const std::string& command) {
  return static_cast<size_t>(
      std::count_if(list.begin(), list.end(),
                    [&](const XscreensaverProgram& p) { return p.command == command; }));
}

// Whether list is expected with every program running command left out.
bool SameWithout(const std::vector<XscreensaverProgram>& list,
                 const std::vector<XscreensaverProgram>& expected, const std::string& command) {
  size_t at = 0;
  for (const XscreensaverProgram& program : list) {
    if (program.command == command) continue;
    if (at == expected.size() || !program.SameAs(expected[at])) return false;
    ++at;
  }
  return at == expected.size();
}

bool ReadsAsAdded(const Reading& before, const Reading& after, const Saver& saver) {
  return after.others == before.others && after.programs &&
         CountRunning(after.list, saver.command) == 1 &&
         SameWithout(after.list, before.list, saver.command);
}

bool ReadsAsRemoved(const Reading& before, const Reading& after, const Saver& saver) {
  if (after.others != before.others || !after.programs) return false;
  std::vector<XscreensaverProgram> kept;
  for (const XscreensaverProgram& program : before.list) {
    if (program.command != saver.command) kept.push_back(program);
  }
  return CountRunning(after.list, saver.command) == 0 &&
         SameWithout(after.list, kept, saver.command);
}

bool AtLineStart(std::string_view text, size_t at) {
  return at == 0 || text[at - 1] == '\n';
}

// The starts of the lines after the first of [begin, end).
std::vector<size_t> LineStartsWithin(std::string_view text, size_t begin, size_t end) {
  std::vector<size_t> starts;
  for (size_t at = text.find('\n', begin); at != std::string_view::npos && at + 1 < end;
       at = text.find('\n', at + 1)) {
    starts.push_back(at + 1);
  }
  return starts;
}

// Where a line may go among the resource's lines: where the list read so far ends a program.
std::vector<size_t> ProgramBoundaries(std::string_view text, const XscreensaverSetting& programs) {
  std::vector<size_t> boundaries;
  size_t read = 0;
  bool between = true;  // the value read so far ends a program, or holds none
  for (size_t start : LineStartsWithin(text, programs.begin, programs.end)) {
    for (; read < programs.rest.size() && programs.origins[read] < start; ++read) {
      const char c = programs.rest[read];
      if (c == '\n') {
        between = true;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        between = false;
      }
    }
    if (between) boundaries.push_back(start);
  }
  return boundaries;
}

// Whether the saver's line at start would make the resource one this program starts, which
// taking back would remove whole.
bool LooksLikeOwnResource(std::string_view text, size_t start) {
  return start >= kHeaderLine.size() && AtLineStart(text, start - kHeaderLine.size()) &&
         text.substr(start - kHeaderLine.size(), kHeaderLine.size()) == kHeaderLine &&
         text.substr(start, 1) == "\n";
}

std::string Inserted(std::string_view text, size_t at, std::string_view piece) {
  std::string edited(text.substr(0, at));
  edited += piece;
  edited += text.substr(at);
  return edited;
}

// The list spread: the end of its last program, a line feed and the saver, right after the
// last character of the list, so that what xscreensaver took off the list's end (blanks, line
// feeds, a lone backslash at the end of the file) follows the saver and is taken off again.
std::string Spread(std::string_view text, const XscreensaverSetting& programs, const Saver& saver) {
  return Inserted(text, programs.valueEnd, std::string(kSpreadEnd) + saver.lastLine);
}

// The first edit, in order of preference, that xscreensaver reads as the file with the saver
// added and nothing else changed.
std::optional<std::string> FirstEditReadAsAdded(const std::string& text, const Reading& before,
                                                const Saver& saver) {
  auto readsAdded = [&](const std::string& edited) {
    return ReadsAsAdded(before, Read(edited), saver);
  };
  if (before.programs) {
    std::vector<size_t> boundaries = ProgramBoundaries(text, *before.programs);
    for (auto at = boundaries.rbegin(); at != boundaries.rend(); ++at) {
      if (LooksLikeOwnResource(text, *at)) continue;
      std::string edited = Inserted(text, *at, saver.line);
      if (readsAdded(edited)) return edited;
    }
    std::string spread = Spread(text, *before.programs, saver);
    if (readsAdded(spread)) return spread;
    return std::nullopt;
  }
  const std::string resource = std::string(kHeaderLine) + saver.line + "\n";
  if (text.empty() || text.back() == '\n') {
    if (readsAdded(text + resource)) return text + resource;
  }
  if (readsAdded(resource + text)) return resource + text;
  return std::nullopt;
}

// The saver added, unless the file runs it already; nullopt when no edit reads right.
std::optional<std::string> AddUnchecked(const std::string& text, const Saver& saver) {
  const Reading before = Read(text);
  if (CountRunning(before.list, saver.command) > 0) return text;
  return FirstEditReadAsAdded(text, before, saver);
}

// Each text that pattern, cut out at one place (a line start, when lineStart) in [begin, end),
// leaves.
std::vector<std::string> Cuts(std::string_view text, std::string_view pattern, size_t begin,
                              size_t end, bool lineStart) {
  std::vector<std::string> cuts;
  for (size_t at = text.find(pattern, begin); at != std::string_view::npos && at < end;
       at = text.find(pattern, at + 1)) {
    const size_t after = at + pattern.size();
    if (lineStart && !AtLineStart(text, at)) continue;
    cuts.push_back(std::string(text.substr(0, at)) + std::string(text.substr(after)));
  }
  return cuts;
}

// The files AddXscreensaverProgram may have made this one from, as its edits in [begin, end)
// taken back.
std::vector<std::string> Unedits(const std::string& text, size_t begin, size_t end,
                                 const Saver& saver) {
  std::vector<std::string> candidates =
      Cuts(text, std::string(kHeaderLine) + saver.line + "\n", begin, end, true);
  for (auto& cut : Cuts(text, saver.line, begin, end, true)) candidates.push_back(std::move(cut));
  for (auto& cut : Cuts(text, std::string(kSpreadEnd) + saver.lastLine, begin, end, false)) {
    candidates.push_back(std::move(cut));
  }
  return candidates;
}

// The file before AddXscreensaverProgram made it this one, when it did.
std::optional<std::string> Unadded(const std::string& text, const XscreensaverSetting& programs,
                                   const Saver& saver) {
  for (std::string& candidate : Unedits(text, programs.begin, programs.end, saver)) {
    if (AddUnchecked(candidate, saver) == text) return std::move(candidate);
  }
  return std::nullopt;
}

// Whether taking the saver out of added gives text back: text comes first among the files
// added may have been made from. (Unadded looks among the programs' lines only, which hold
// text: no candidate it meets first is missed here.)
bool TakenBackTo(const std::string& added, const std::string& text, const Saver& saver) {
  for (const std::string& candidate : Unedits(added, 0, added.size(), saver)) {
    if (candidate == text) return true;
    if (AddUnchecked(candidate, saver) == added) return false;
  }
  return false;
}

// The file without the lines that hold nothing but the saver's programs; kSharedLine when a
// line holds one of them and other text.
ProgramsEdit WithoutOwnLines(const std::string& text, const Reading& before, const Saver& saver) {
  const XscreensaverSetting& programs = *before.programs;
  // For each character after the key: whether it belongs to the saver's program, another's,
  // or neither (blanks between programs).
  std::vector<char> owner(programs.rest.size(), ' ');
  for (const XscreensaverProgram& program : before.list) {
    const char mark = program.command == saver.command ? 'S' : 'O';
    std::fill(owner.begin() + static_cast<std::ptrdiff_t>(programs.valueAt + program.begin),
              owner.begin() + static_cast<std::ptrdiff_t>(programs.valueAt + program.end), mark);
  }
  std::vector<size_t> starts = LineStartsWithin(text, programs.begin, programs.end);
  starts.insert(starts.begin(), programs.begin);
  std::string kept(text.substr(0, programs.begin));
  bool lastGoes = false;
  for (size_t i = 0; i < starts.size(); ++i) {
    const size_t end = i + 1 < starts.size() ? starts[i + 1] : programs.end;
    const auto first =
        std::lower_bound(programs.origins.begin(), programs.origins.end(), starts[i]);
    const auto last = std::lower_bound(first, programs.origins.end(), end);
    const auto from = owner.begin() + (first - programs.origins.begin());
    const auto to = owner.begin() + (last - programs.origins.begin());
    const bool saverHere = std::find(from, to, 'S') != to;
    const bool keyHere = starts[i] < programs.keyEnd && end > programs.keyBegin;
    const bool othersHere = keyHere || std::find(from, to, 'O') != to;
    if (saverHere && othersHere) return {text, ProgramsRefusal::kSharedLine};
    if (!saverHere) kept += text.substr(starts[i], end - starts[i]);
    lastGoes = saverHere;
  }
  const std::string after = text.substr(programs.end);
  if (ReadsAsRemoved(before, Read(kept + after), saver)) return {kept + after, std::nullopt};
  // The saver's line ended the list: its line feed stays to end it still.
  if (lastGoes && text[programs.end - 1] == '\n' &&
      ReadsAsRemoved(before, Read(kept + "\n" + after), saver)) {
    return {kept + "\n" + after, std::nullopt};
  }
  return {text, ProgramsRefusal::kOtherShape};
}

// Why no edit reads right: what in the file, or in the saver's line, makes xscreensaver read
// it unlike it looks. (A NUL byte, at which xscreensaver cuts a line short and reads on from
// the next, joins lines as a final backslash does, which the edits take in their stride.)
ProgramsRefusal Diagnosis(std::string_view text, const Saver& saver) {
  for (const XscreensaverProgram& program : Read(text).list) {
    if (program.nameOpen) return ProgramsRefusal::kOpenName;
  }
  if (saver.line.size() > kLongLine) return ProgramsRefusal::kLongLine;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    if (end - start > kLongLine) return ProgramsRefusal::kLongLine;
    start = end + 1;
  }
  return ProgramsRefusal::kOtherShape;
}

std::string Escaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string SaverProgramText(const std::string& name, const std::string& command) {
  std::string shownName;
  for (char c : name) {
    if (c != '"' && static_cast<unsigned char>(c) >= ' ') shownName += c;
  }
  return "  \"" + Escaped(shownName) + "\"  " + Escaped(command);
}

Saver SaverOf(const std::string& name, const std::string& command) {
  return {XscreensaverCommandAsRead(command), XscreensaverProgramLine(name, command),
          SaverProgramText(name, command)};
}

ProgramsEdit Remove(const std::string& text, const Saver& saver) {
  const Reading before = Read(text);
  if (CountRunning(before.list, saver.command) == 0) return {text, std::nullopt};
  if (std::optional<std::string> original = Unadded(text, *before.programs, saver)) {
    return {*original, std::nullopt};
  }
  ProgramsEdit edit = WithoutOwnLines(text, before, saver);
  if (edit.refusal == ProgramsRefusal::kOtherShape) edit.refusal = Diagnosis(text, saver);
  return edit;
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

std::string XscreensaverProgramLine(const std::string& name, const std::string& command) {
  return SaverProgramText(name, command) + " \\n\\\n";
}

ProgramsEdit AddXscreensaverProgram(const std::string& text, const std::string& name,
                                    const std::string& command) {
  const Saver saver = SaverOf(name, command);
  const std::optional<std::string> added = AddUnchecked(text, saver);
  if (!added) return {text, Diagnosis(text, saver)};
  // Taking the saver back must give this very file again.
  if (*added != text && !TakenBackTo(*added, text, saver)) return {text, Diagnosis(text, saver)};
  return {*added, std::nullopt};
}

ProgramsEdit RemoveXscreensaverProgram(const std::string& text, const std::string& name,
                                       const std::string& command) {
  return Remove(text, SaverOf(name, command));
}

}  // namespace saver::linux_platform
