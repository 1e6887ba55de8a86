#pragma once

#include <optional>
#include <string>

#include "platform/file_system.h"

namespace saver::linux_platform {

// Where the current user's screen-saver daemons look for savers.
struct DesktopFolders {
  std::string xscreensaverFile;    // xscreensaver's settings: $HOME/.xscreensaver
  std::string screensaversFolder;  // desktop entries: $XDG_DATA_HOME/applications/screensavers

  // From $HOME and $XDG_DATA_HOME (~/.local/share when unset or not absolute); nullopt
  // without a home folder.
  static std::optional<DesktopFolders> FromEnvironment();
};

// A saver as the desktop will start it: the path of the program or of a link to it named after
// the saver, made absolute without following links, and the saver's name.
struct SaverProgram {
  std::string path;
  std::string name;

  // The saver at path (relative to currentFolder), or the reason it is none. With mustExist it
  // must be a file with its settings file (<name>.002) beside it; a saver already deleted can
  // still be taken back.
  static std::optional<SaverProgram> At(const std::string& path, const std::string& currentFolder,
                                        IFileSystem& files, bool mustExist, std::string& whyNot);
};

// What registering did, for telling the user.
struct RegistrationResult {
  std::optional<std::string> error;  // nothing else was done when set
  std::string xscreensaverFile;
  std::string desktopEntry;
};

// Adds the saver to xscreensaver's programs and writes its desktop entry. Registering again
// changes nothing.
RegistrationResult RegisterSaver(const DesktopFolders& folders, const SaverProgram& saver,
                                 IFileSystem& files);

// Removes exactly what RegisterSaver added; a ~/.xscreensaver left empty goes too. Nothing to
// remove is no error.
RegistrationResult UnregisterSaver(const DesktopFolders& folders, const SaverProgram& saver,
                                   IFileSystem& files);

}  // namespace saver::linux_platform
