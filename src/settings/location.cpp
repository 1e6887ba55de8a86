/*
 * Works out where the saver and its settings live. The program folder and base name come from the
 * module path, and the settings file sits beside the program as the base name plus ".002". The
 * library folder comes from the registry, or else from the built-in paths. LocateSettings clears
 * the lists and the scratch keys first and binds SettingsIni last, once the file name is known.
 */
#include "settings/location.h"

#include "platform/path_style.h"
#include "settings/file_helpers.h"

namespace saver {
namespace {

constexpr char kLibraryKeyPrefix[] = "\\Software\\Dunmarrow\\";
constexpr char kFallbackLibraryKey[] = "\\Software\\Dunmarrow\\QuorinPro";

// The default value of an existing key; a value that is missing or not text reads as empty.
std::optional<std::string> ReadKeyDefault(IRegistry& registry, const std::string& key) {
  std::optional<RegValue> value = registry.QueryValue(key, "");
  if (!value) return std::nullopt;
  // A key whose default value exists but is not a string counts as found, with an empty value.
  return value->type == RegType::String ? value->text : std::string();
}

// The library folder the builder registered; the previous value when no key opens.
std::string RegisteredLibraryFolder(IRegistry& registry, const std::string& baseName,
                                    const std::string& previous) {
  auto value = ReadKeyDefault(registry, kLibraryKeyPrefix + baseName);
  // The fixed key is tried only when the saver's own key cannot be read.
  if (!value) value = ReadKeyDefault(registry, kFallbackLibraryKey);
  if (!value) return previous;
  // A separator is added even to an empty value; the resulting one-character folder is then
  // replaced by the length test in LocateSettings.
  return *value + kFolderSeparator;
}

}  // namespace

std::string ResolveBaseName(IFileSystem& files, const std::string& moduleFileName,
                            TStringList& sectionKeys) {
  std::string name = ExtractBaseName(moduleFileName);
  size_t tilde = name.find('~');
  // Without a "~", the module's base name is the saver's name.
  if (tilde == std::string::npos) return name;
  // For a short name such as "SAVER~1", the program folder is searched for "SAVER*.002" and the
  // first match, without its extension, is used; with no match the short name stays.
  FindFiles(files, GetProgramFolder(moduleFileName), name.substr(0, tilde) + "*.002", sectionKeys,
            false);
  return sectionKeys.empty() ? name : sectionKeys.front();
}

void LocateSettings(TLocation& location, TSaverSetting& setting, IFileSystem& files,
                    IRegistry& registry, const std::string& moduleFileName) {
  ResetList(location.SectionKeys);
  for (TStringList* list : {&setting.PictureList, &setting.MusicList, &setting.FlashList,
                            &setting.VideoList, &setting.WebList}) {
    ResetList(*list);
  }
  location.ProgramFolder = GetProgramFolder(moduleFileName);
  location.SaverBaseName = ResolveBaseName(files, moduleFileName, location.SectionKeys);
  location.SettingsFileName = location.ProgramFolder + location.SaverBaseName + ".002";
  // The previous LibraryFolder is kept when neither key can be read.
  location.LibraryFolder =
      RegisteredLibraryFolder(registry, location.SaverBaseName, location.LibraryFolder);
  // Values shorter than three characters, such as an empty value or a lone separator, count as
  // unset.
  if (location.LibraryFolder.size() < 3) {
    // The Pro library is used only when its folder exists.
    bool proInstalled = files.Probe(std::string(kBuiltInLibraryPro)) == PathKind::Folder;
    location.LibraryFolder = proInstalled ? kBuiltInLibraryPro : kBuiltInLibrary;
  }
  location.SettingsIni = std::make_unique<TProfileFile>(files, location.SettingsFileName);
}

}  // namespace saver
