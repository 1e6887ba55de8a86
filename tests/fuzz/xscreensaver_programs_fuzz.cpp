// flashsaver-register's edits of ~/.xscreensaver, judged by a reader written from xscreensaver's
// own rules: registering adds the saver once and changes nothing else xscreensaver reads,
// registering again changes nothing, taking back gives the file back byte for byte; a file
// that lists the saver already is left alone by registering, and taking the saver out of it
// leaves every other program and setting. A refusal leaves the file as it was; registering is
// refused only for a reason it names (taking back a program written by hand may be refused for
// any shape that no removal of lines reads right).
//
// Input: the saver's path on the first line (a default one when empty), then the file.
#include "fuzz_input.h"
#include "platform/linux/register/xscreensaver_file.h"
#include "platform/linux/register/xscreensaver_program_list.h"
#include "support/xscreensaver_register_check.h"

namespace {

// The product's reader takes from the file what the reference does.
bool ReadsAsReference(const std::string& file) {
  using namespace saver;
  const testing::ReferenceReading reference = testing::ReadAsXscreensaver(file);
  const std::vector<linux_platform::XscreensaverSetting> settings =
      linux_platform::ReadXscreensaverSettings(file);
  size_t programs = settings.size();
  for (size_t i = 0; i < settings.size(); ++i) {
    if (linux_platform::IsProgramsKey(settings[i].key)) programs = i;
  }
  std::vector<std::pair<std::string, std::string>> others;
  for (size_t i = 0; i < settings.size(); ++i) {
    if (i != programs) others.emplace_back(settings[i].key, settings[i].value);
  }
  if (others != reference.others) return false;
  if ((programs < settings.size()) != reference.programs.has_value()) return false;
  if (!reference.programs) return true;
  if (settings[programs].value != *reference.programs) return false;
  const std::vector<linux_platform::XscreensaverProgram> list =
      linux_platform::ReadXscreensaverPrograms(settings[programs].value);
  if (list.size() != reference.list.size()) return false;
  for (size_t i = 0; i < list.size(); ++i) {
    const testing::ReferenceProgram& r = reference.list[i];
    if (list[i].enabled != r.enabled || list[i].visual != r.visual || list[i].name != r.name ||
        list[i].command != r.command) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace saver;
  using namespace saver::fuzz;
  FuzzInput input(data, size);
  std::string path = input.Line();
  if (path.find('\0') != std::string::npos) return 0;  // no path holds one
  if (path.empty()) path = "/home/me/savers/Ocean";
  if (path.front() != '/') path.insert(path.begin(), '/');
  std::string name = path.substr(path.rfind('/') + 1);
  if (name.empty()) name = "Ocean";
  const std::string file(input.Rest());

  Check(ReadsAsReference(file), "the file is read unlike xscreensaver reads it");
  const testing::RegisterCycle cycle =
      testing::CheckRegisterCycle(file, name, linux_platform::XscreensaverCommand(path));
  if (cycle.broken) Fail(cycle.broken->c_str());
  if (cycle.refusal == linux_platform::ProgramsRefusal::kOtherShape) {
    Fail("refused a file for no reason it names");
  }
  return 0;
}
