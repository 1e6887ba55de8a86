#pragma once

// The promises of flashsaver-register's edits of ~/.xscreensaver, judged by the reference
// reader: registering adds the saver to the list xscreensaver reads exactly once and leaves
// every other program and setting as xscreensaver read them; registering again changes
// nothing; taking it back gives the file back byte for byte.

#include <optional>
#include <string>

#include "platform/linux/register/xscreensaver_programs.h"
#include "support/xscreensaver_reference.h"

namespace saver::testing {

struct RegisterCycle {
  std::optional<std::string> broken;                       // the first promise that does not hold
  std::optional<linux_platform::ProgramsRefusal> refusal;  // registering refused
  // Taking back a saver the file listed before registering, refused.
  std::optional<linux_platform::ProgramsRefusal> removalRefusal;
  std::string registered;  // the file after registering
};

namespace register_check_detail {

inline size_t CountRunning(const ReferenceReading& reading, const std::string& command) {
  size_t count = 0;
  for (const ReferenceProgram& program : reading.list) count += program.command == command;
  return count;
}

inline std::vector<ReferenceProgram> Without(const ReferenceReading& reading,
                                             const std::string& command) {
  std::vector<ReferenceProgram> kept;
  for (const ReferenceProgram& program : reading.list) {
    if (program.command != command) kept.push_back(program);
  }
  return kept;
}

}  // namespace register_check_detail

// Takes the saver out of a file that runs it already; the rest must read as it did.
inline std::optional<std::string> CheckTakenBack(
    const std::string& file, const std::string& name, const std::string& command,
    const std::string& ours, std::optional<linux_platform::ProgramsRefusal>& refusal) {
  using namespace register_check_detail;
  const linux_platform::ProgramsEdit removed =
      linux_platform::RemoveXscreensaverProgram(file, name, command);
  refusal = removed.refusal;
  if (removed.refusal) {
    if (removed.text != file) return "a refused removal changed the file";
    return std::nullopt;
  }
  const ReferenceReading before = ReadAsXscreensaver(file);
  const ReferenceReading after = ReadAsXscreensaver(removed.text);
  if (CountRunning(after, ours) != 0) return "the saver is still in the list";
  if (after.others != before.others) return "removing changed another setting";
  if (after.list != Without(before, ours)) return "removing changed another program";
  return std::nullopt;
}

inline RegisterCycle CheckRegisterCycle(const std::string& file, const std::string& name,
                                        const std::string& command) {
  using namespace register_check_detail;
  RegisterCycle cycle;
  const std::string ours = ReferenceCommand(command);
  const ReferenceReading before = ReadAsXscreensaver(file);
  const linux_platform::ProgramsEdit added =
      linux_platform::AddXscreensaverProgram(file, name, command);
  cycle.registered = added.text;
  cycle.refusal = added.refusal;
  if (added.refusal) {
    if (added.text != file) cycle.broken = "a refused registration changed the file";
    return cycle;
  }
  if (CountRunning(before, ours) > 0) {
    if (added.text != file) cycle.broken = "registering a listed saver changed the file";
    if (!cycle.broken) {
      cycle.broken = CheckTakenBack(file, name, command, ours, cycle.removalRefusal);
    }
    return cycle;
  }
  const ReferenceReading after = ReadAsXscreensaver(added.text);
  if (CountRunning(after, ours) != 1) {
    cycle.broken = "the saver is not in the list exactly once";
  } else if (after.others != before.others) {
    cycle.broken = "registering changed another setting";
  } else if (Without(after, ours) != before.list) {
    cycle.broken = "registering changed another program";
  } else if (linux_platform::AddXscreensaverProgram(added.text, name, command).text != added.text) {
    cycle.broken = "registering twice changed the file again";
  } else {
    const linux_platform::ProgramsEdit removed =
        linux_platform::RemoveXscreensaverProgram(added.text, name, command);
    if (removed.refusal || removed.text != file) {
      cycle.broken = "removing did not give the file back byte for byte";
    }
  }
  return cycle;
}

}  // namespace saver::testing
