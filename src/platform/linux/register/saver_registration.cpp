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
  return folders.screensaversFolder + "/" + DesktopEntryFileName(saver.name, saver.path);
}

std::optional<std::string> Replace(IFileSystem& files, const std::string& path,
                                   const std::string& contents) {
  if (std::optional<std::string> failure = files.ReplaceFile(path, contents)) {
    return "cannot write " + path + ": " + *failure;
  }
  return std::nullopt;
}

}  // namespace

std::optional<DesktopFolders> DesktopFolders::FromEnvironment() {
  const char* home = std::getenv("HOME");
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
  if (path.empty() || saver.name.empty()) {
    whyNot = "no saver named";
    return std::nullopt;
  }
  if (saver.path.find('\n') != std::string::npos) {
    whyNot = "a saver's path cannot hold a line break";
    return std::nullopt;
  }
  if (!mustExist) return saver;
  if (files.Probe(saver.path) != PathKind::File) {
    whyNot = "no saver at " + saver.path;
    return std::nullopt;
  }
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
  const bool hadFile = files.Probe(folders.xscreensaverFile) == PathKind::File;
  const std::optional<std::string> old = files.ReadFile(folders.xscreensaverFile);
  if (hadFile && !old) {
    result.error = "cannot read " + folders.xscreensaverFile;
    return result;
  }
  const std::string text = old.value_or("");
  const std::optional<std::string> added =
      AddXscreensaverProgram(text, saver.name, XscreensaverCommand(saver.path));
  if (!added) {
    result.error = "the programs of " + folders.xscreensaverFile +
                   " end in one wrapped over its first line; move it down a line first";
    return result;
  }
  if (*added != text || !hadFile) {
    if ((result.error = Replace(files, folders.xscreensaverFile, *added))) return result;
  }
  std::error_code error;
  fs::create_directories(folders.screensaversFolder, error);
  if (error) {
    result.error = "cannot make " + folders.screensaversFolder + ": " + error.message();
    return result;
  }
  result.error = Replace(files, result.desktopEntry, DesktopEntryText(saver.name, saver.path));
  return result;
}

RegistrationResult UnregisterSaver(const DesktopFolders& folders, const SaverProgram& saver,
                                   IFileSystem& files) {
  RegistrationResult result{std::nullopt, folders.xscreensaverFile,
                            DesktopEntryPath(folders, saver)};
  if (const std::optional<std::string> text = files.ReadFile(folders.xscreensaverFile)) {
    const std::optional<std::string> kept =
        RemoveXscreensaverProgram(*text, XscreensaverCommand(saver.path));
    if (!kept) {
      result.error = "the saver shares a line of " + folders.xscreensaverFile +
                     " with other text; remove it there by hand";
      return result;
    }
    std::error_code error;
    if (*kept != *text && kept->empty()) {
      fs::remove(folders.xscreensaverFile, error);
    } else if (*kept != *text) {
      result.error = Replace(files, folders.xscreensaverFile, *kept);
    }
    if (error) result.error = "cannot remove " + folders.xscreensaverFile + ": " + error.message();
    if (result.error) return result;
  }
  std::error_code error;
  fs::remove(result.desktopEntry, error);
  if (error) result.error = "cannot remove " + result.desktopEntry + ": " + error.message();
  return result;
}

}  // namespace saver::linux_platform
