#pragma once

#include <memory>
#include <string>

#include "platform/file_system.h"
#include "platform/registry.h"
#include "settings/profile_file.h"
#include "settings/saver_setting.h"

namespace saver {

// Where the saver lives and where its settings are; set once by LocateSettings.
struct TLocation {
  std::string ProgramFolder;
  std::string SaverBaseName;
  std::string SettingsFileName;
  std::string LibraryFolder;
  std::unique_ptr<TProfileFile> SettingsIni;
  TStringList SectionKeys;  // scratch: meaningful only right after the call that filled it
};

}  // namespace saver

namespace saver {

// Base name of the program, with the search for the settings file of a "~" short name.
std::string ResolveBaseName(IFileSystem& files, const std::string& moduleFileName,
                            TStringList& sectionKeys);

// Fills the location record, empties the setting's five lists and binds SettingsIni.
void LocateSettings(TLocation& location, TSaverSetting& setting, IFileSystem& files,
                    IRegistry& registry, const std::string& moduleFileName);

}  // namespace saver
