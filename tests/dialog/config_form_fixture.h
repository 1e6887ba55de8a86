#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialog/config_form.h"
#include "dialog/fake_dialog_host.h"
#include "settings/profile_file.h"
#include "settings/settings_io.h"
#include "support/memory_file_system.h"

namespace saver::testing {

// A dialog over a settings file held in memory, loaded the way start-up loads it.
class ConfigFormTest : public ::testing::Test {
 protected:
  static constexpr const char* kSettingsFile = "C:\\Savers\\Ocean.002";
  static constexpr const char* kLibrary = "C:\\Lib\\";
  static constexpr const char* kReadme = "C:\\Lib\\readme.txt";

  // Writes the settings file with these lines in section "Set", loads it and shows the dialog.
  void Show(const std::string& setLines = "", TStringList flashList = {}) {
    files.AddFolder("C:\\Savers");
    files.AddFile(kSettingsFile, "[Set]\r\n" + setLines);
    location.LibraryFolder = kLibrary;
    location.SettingsFileName = kSettingsFile;
    location.SettingsIni = std::make_unique<TProfileFile>(files, kSettingsFile);
    LoadSettings(location, setting);
    setting.FlashList = std::move(flashList);
    form = std::make_unique<TDistributeConfigForm>(
        setting, location, files, host, host,
        TMakerInfo{"Maker", "maker.example", "http://www.maker.example/"});
    form->FormShow();
  }

  // The settings file as the dialog left it, read afresh.
  std::string Saved(const std::string& key) {
    TProfileFile reader(files, kSettingsFile);
    return reader.ReadString("Set", key, "(absent)");
  }

  MemoryFileSystem files;
  FakeDialogHost host;
  TLocation location;
  TSaverSetting setting;
  std::unique_ptr<TDistributeConfigForm> form;
};

}  // namespace saver::testing
