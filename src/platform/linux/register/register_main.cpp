// flashsaver-register: makes a saver known to the current user's screen-saver daemons, or
// takes it back.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/linux/base/posix_file_system.h"
#include "platform/linux/register/saver_registration.h"

namespace {

constexpr char kUsage[] =
    "usage: flashsaver-register [--remove] SAVER\n"
    "Adds the saver (a link to flashsaver named after its settings file, SAVER.002 beside\n"
    "it) to xscreensaver's programs in ~/.xscreensaver and writes its desktop entry in\n"
    "~/.local/share/applications/screensavers/; --remove takes back what was added.\n";

std::string CurrentFolder() {
  char buffer[4096];
  // If getcwd fails (for example, the path is longer than 4096 bytes), "/" is used, so a relative
  // SAVER is then resolved from the root.
  return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "/";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace saver::linux_platform;
  // Only "SAVER" and "--remove SAVER" are accepted. A last argument that starts with "-" is
  // refused, so "flashsaver-register --remove" alone prints the usage instead of treating
  // "--remove" as a saver.
  const bool remove = argc == 3 && std::string(argv[1]) == "--remove";
  if (argc != 2 + (remove ? 1 : 0) || std::string(argv[argc - 1]).starts_with("-")) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::optional<DesktopFolders> folders = DesktopFolders::FromEnvironment();
  if (!folders) {
    std::fputs("flashsaver-register: HOME is not set to a folder\n", stderr);
    return 1;
  }
  PosixFileSystem files;
  std::string whyNot;
  const std::optional<SaverProgram> saver =
      SaverProgram::At(argv[argc - 1], CurrentFolder(), files, /*mustExist=*/!remove, whyNot);
  if (!saver) {
    std::fprintf(stderr, "flashsaver-register: %s\n", whyNot.c_str());
    return 1;
  }
  const RegistrationResult result =
      remove ? UnregisterSaver(*folders, *saver, files) : RegisterSaver(*folders, *saver, files);
  // Exit codes: 2 for bad usage, 1 for any failure, and 0 for success.
  if (result.error) {
    std::fprintf(stderr, "flashsaver-register: %s\n", result.error->c_str());
    return 1;
  }
  std::printf("%s: %s %s and %s\n", saver->name.c_str(), remove ? "taken from" : "added to",
              result.xscreensaverFile.c_str(), result.desktopEntry.c_str());
  return 0;
}
