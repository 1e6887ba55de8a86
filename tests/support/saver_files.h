#pragma once

#include <string>

#include "settings/location.h"
#include "settings/media_lists.h"
#include "settings/settings_io.h"
#include "support/fake_registry.h"
#include "support/native_file_system.h"
#include "support/temp_folder.h"

namespace saver::testing {

// A saver prog/Ocean in a temporary folder with a registry of its own, loaded by start-up's
// three loading steps.
struct SaverFiles {
  SaverFiles() { temp.MakeFolder("prog"); }
  std::string SettingsPath() const { return temp.Path("prog/Ocean.002"); }
  void Load(TLocation& location, TSaverSetting& setting) {
    LocateSettings(location, setting, files, registry, temp.Path("prog/Ocean.scr"));
    LoadMediaLists(location, setting, files);
    LoadSettings(location, setting);
  }

  TempFolder temp;
  NativeFileSystem files;
  FakeRegistry registry;
};

}  // namespace saver::testing
