#pragma once

#include <string>
#include <string_view>

#include "settings/location.h"
#include "support/fake_registry.h"
#include "support/memory_file_system.h"

namespace saver::fuzz {

// A saver C:\prog\Ocean.scr in memory, with its settings file, a movie beside it, a library
// with a sample movie and a folder of web shortcuts.
struct SaverFolder {
  static constexpr const char* kProgram = "C:\\prog\\Ocean.scr";
  static constexpr const char* kSettings = "C:\\prog\\Ocean.002";

  explicit SaverFolder(std::string_view settingsText) {
    files.AddFolder("C:\\prog");
    files.AddFile(kSettings, std::string(settingsText));
    files.AddFile("C:\\prog\\a.swf");
    files.AddFolder("C:\\lib");
    files.AddFolder("C:\\lib\\sample");
    files.AddFile("C:\\lib\\sample\\b.swf");
    files.AddFile("C:\\lib\\sample\\pic.jpg");
    files.AddFolder("C:\\lib\\web");
    files.AddFile("C:\\lib\\web\\site.url", "[InternetShortcut]\r\nURL=http://example.org/\r\n");
    registry.SetString("\\Software\\Dunmarrow\\Ocean", "", "C:\\lib");
  }

  // Start-up's first loading step; the lists and the record are each target's own.
  void Locate(TLocation& location, TSaverSetting& setting) {
    LocateSettings(location, setting, files, registry, kProgram);
  }

  testing::MemoryFileSystem files;
  testing::FakeRegistry registry;
};

}  // namespace saver::fuzz
