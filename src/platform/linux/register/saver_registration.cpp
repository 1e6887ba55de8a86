/*
 * Makes a saver known to the user's screen-saver daemons by editing the programs list in
 * ~/.xscreensaver and writing a desktop entry, and can undo both. DesktopFolders finds both places
 * from the environment. SaverProgram::At checks the named saver before RegisterSaver or
 * UnregisterSaver runs. Each of these stops at its first failure and puts the message in
 * RegistrationResult.error, next to both paths for reporting. ~/.xscreensaver is handled before
 * the desktop entry, so a failure there leaves the entry alone.
 */
#include "platform/linux/register/saver_registration.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/linux/base/program_path.h"
#include "platform/linux/register/desktop_entry.h"
#include "platform/linux/register/xscreensaver_programs.h"
#include "settings/file_helpers.h"

namespace saver::linux_platform {
namespace {

namespace fs = std::filesystem;

std::string DesktopEntryPath(const DesktopFolders& folders, const SaverProgram& saver) {
  // The file name carries a hash of the absolute path, so registering and removing reach the same
  // entry only through the same path.
  return folders.screensaversFolder + "/" + DesktopEntryFileName(saver.name, saver.path);
}

std::optional<std::string> Replace(IFileSystem& files, const std::string& path,
                                   const std::string& contents) {
  if (std::optional<std::string> failure = files.ReplaceFile(path, contents)) {
    return "cannot write " + path + ": " + *failure;
  }
  return std::nullopt;
}

// kOtherShape, like any value not listed, gets the last message.
std::string ReasonText(ProgramsRefusal refusal) {
  switch (refusal) {
    case ProgramsRefusal::kSharedLine:
      return "the saver's program shares a line with other text";
    case ProgramsRefusal::kLongLine:
      return "it has a line of over 1000 bytes (or the saver's line would be one), which "
             "xscreensaver reads in pieces and can lose a backslash of";
    case ProgramsRefusal::kOpenName:
      return "a program in its list has a name without its closing quote (\"), which runs on "
             "into whatever follows it; close the quote";
    case ProgramsRefusal::kOtherShape:
      break;
  }
  return "xscreensaver would read the rest of it differently after the edit";
}

}  // namespace

std::optional<DesktopFolders> DesktopFolders::FromEnvironment() {
  const char* home = std::getenv("HOME");
  // Without an absolute HOME there is nowhere to write. For example, HOME=/home/u with
  // XDG_DATA_HOME unset gives /home/u/.xscreensaver and
  // /home/u/.local/share/applications/screensavers.
  if (home == nullptr || home[0] != '/') return std::nullopt;
  const char* data = std::getenv("XDG_DATA_HOME");
  const std::string dataHome =
      data != nullptr && data[0] == '/' ? std::string(data) : std::string(home) + "/.local/share";
  return DesktopFolders{std::string(home) + "/.xscreensaver",
                        dataHome + "/applications/screensavers"};
}

std::optional<SaverProgram> SaverProgram::At(const std::string& path,
                                             const std::string& currentFolder, IFileSystem& files,
                                             bool mustExist, std::string& whyNot) {
  SaverProgram saver{MakeAbsolute(path, currentFolder), ExtractBaseName(path)};
  // An empty path, or one whose base name comes out empty, names no saver.
  if (path.empty() || saver.name.empty()) {
    whyNot = "no saver named";
    return std::nullopt;
  }
  // A line break would split the saver's line in ~/.xscreensaver, so it is refused even when
  // removing.
  if (saver.path.find('\n') != std::string::npos) {
    whyNot = "a saver's path cannot hold a line break";
    return std::nullopt;
  }
  // For removal the checks end here: no file needs to exist at the path.
  if (!mustExist) return saver;
  if (files.Probe(saver.path) != PathKind::File) {
    whyNot = "no saver at " + saver.path;
    return std::nullopt;
  }
  // The settings file is looked for in the saver's own folder, named after the saver with ".002"
  // added.
  const std::string settings = GetProgramFolder(saver.path) + saver.name + ".002";
  if (files.Probe(settings) != PathKind::File) {
    whyNot = "no settings file " + settings + " beside the saver";
    return std::nullopt;
  }
  return saver;
}

RegistrationResult RegisterSaver(const DesktopFolders& folders, const SaverProgram& saver,
                                 IFileSystem& files) {
  RegistrationResult result{std::nullopt, folders.xscreensaverFile,
                            DesktopEntryPath(folders, saver)};
  // This is checked before anything is read or written, so a path that cannot be named leaves both
  // files untouched.
  if (!DesktopEntryCanHold(saver.path)) {
    result.error =
        "the path of the saver is not UTF-8 text, which a desktop entry cannot hold; "
        "rename the saver or its folder";
    return result;
  }
  // hadFile tells a missing file (read as empty text) apart from one that exists but cannot be
  // read. The second case stops here, before anything is overwritten.
  const bool hadFile = files.Probe(folders.xscreensaverFile) == PathKind::File;
  const std::optional<std::string> old = files.ReadFile(folders.xscreensaverFile);
  if (hadFile && !old) {
    result.error = "cannot read " + folders.xscreensaverFile;
    return result;
  }
  const std::string text = old.value_or("");
  const std::string command = XscreensaverCommand(saver.path);
  const ProgramsEdit added = AddXscreensaverProgram(text, saver.name, command);
  if (added.refusal) {
    std::string line = XscreensaverProgramLine(saver.name, command);
    line.pop_back();
    result.error = "cannot add the saver to " + folders.xscreensaverFile + ": " +
                   ReasonText(*added.refusal) +
                   "; nothing was written. Add this line to its programs by hand:\n" + line;
    return result;
  }
  // The file is written only when the edit changed it or it did not exist, so registering again
  // does not rewrite ~/.xscreensaver.
  if (added.text != text || !hadFile) {
    if ((result.error = Replace(files, folders.xscreensaverFile, added.text))) return result;
  }
  std::error_code error;
  // This makes every missing parent folder and is no error when the folder already exists.
  fs::create_directories(folders.screensaversFolder, error);
  if (error) {
    result.error = "cannot make " + folders.screensaversFolder + ": " + error.message();
    return result;
  }
  // The entry is written every time; its text depends only on the saver's name and path.
  result.error = Replace(files, result.desktopEntry, DesktopEntryText(saver.name, saver.path));
  return result;
}

RegistrationResult UnregisterSaver(const DesktopFolders& folders, const SaverProgram& saver,
                                   IFileSystem& files) {
  RegistrationResult result{std::nullopt, folders.xscreensaverFile,
                            DesktopEntryPath(folders, saver)};
  // When ~/.xscreensaver cannot be read, that step is skipped and only the desktop entry is
  // removed.
  if (const std::optional<std::string> text = files.ReadFile(folders.xscreensaverFile)) {
    const std::string command = XscreensaverCommand(saver.path);
    const ProgramsEdit kept = RemoveXscreensaverProgram(*text, saver.name, command);
    if (kept.refusal) {
      result.error = "cannot take the saver out of " + folders.xscreensaverFile + ": " +
                     ReasonText(*kept.refusal) +
                     "; nothing was changed. Take the program that runs this command out of "
                     "its programs by hand:\n  " +
                     command;
      return result;
    }
    std::error_code error;
    // If taking the program out leaves nothing, the file is deleted instead of being left empty.
    // Unchanged text writes nothing.
    if (kept.text != *text && kept.text.empty()) {
      fs::remove(folders.xscreensaverFile, error);
    } else if (kept.text != *text) {
      result.error = Replace(files, folders.xscreensaverFile, kept.text);
    }
    if (error) result.error = "cannot remove " + folders.xscreensaverFile + ": " + error.message();
    if (result.error) return result;
  }
  std::error_code error;
  // Removing a file that does not exist returns false without setting error, so an entry already
  // gone is no failure.
  fs::remove(result.desktopEntry, error);
  if (error) result.error = "cannot remove " + result.desktopEntry + ": " + error.message();
  return result;
}

}  // namespace saver::linux_platform
