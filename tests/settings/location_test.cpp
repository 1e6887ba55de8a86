/*
 * Tests how the settings location follows from the program path. ResolveBaseName turns a short "~"
 * name into the base name of a matching ".002" file. LocateSettings fills TLocation with the
 * program folder, base name, settings file and an opened profile, and clears stale lists. The
 * library folder comes from the saver's registry key, then the "QuorinPro" key, then a built-in
 * folder. A FakeRegistry records which keys were opened, and a MemoryFileSystem stands in for the
 * disk.
 */
#include "settings/location.h"

#include <gtest/gtest.h>

#include "platform/path_style.h"
#include "support/fake_registry.h"
#include "support/memory_file_system.h"

namespace saver {
namespace {

using testing::FakeRegistry;
using testing::MemoryFileSystem;

// The platform separator as a one-character string, used to build the expected library folders.
const std::string kSep(1, kFolderSeparator);

// A name with "~" becomes a mask: "FLASHS~1" searches "FLASHS*.002". Only files match, so the
// folder "FlashFolder.002" is skipped. Every match goes into keys, and the first one found becomes
// the base name.
TEST(ResolveBaseName, SearchesTheSettingsFileOfAShortName) {
  MemoryFileSystem files;
  files.AddFolder("C:\\WINDOWS");
  files.AddFile("C:\\WINDOWS\\other.002");
  files.AddFile("C:\\WINDOWS\\FlashSaver.002");
  files.AddFile("C:\\WINDOWS\\FlashSecond.002");
  files.AddFolder("C:\\WINDOWS\\FlashFolder.002");
  TStringList keys;
  // With no match, as for "QUIET~1", the short name is kept. "~X" has nothing before the tilde, so
  // its mask is "*.002" and it takes the first file, "other".
  EXPECT_EQ(ResolveBaseName(files, "C:\\WINDOWS\\FLASHS~1.SCR", keys), "FlashSaver");
  EXPECT_EQ(keys, (TStringList{"FlashSaver", "FlashSecond"}));
  EXPECT_EQ(ResolveBaseName(files, "C:\\WINDOWS\\QUIET~1.SCR", keys), "QUIET~1");
  EXPECT_EQ(ResolveBaseName(files, "C:\\WINDOWS\\~X.SCR", keys), "other");  // "*.002"
  EXPECT_EQ(ResolveBaseName(files, "C:\\WINDOWS\\Plain.scr", keys), "Plain");
}

TEST(LocateSettings, FillsTheLocationFromTheProgramPath) {
  MemoryFileSystem files;
  FakeRegistry registry;
  registry.SetString("\\Software\\Dunmarrow\\Ocean", "", "D:\\Lib");
  TLocation location;
  TSaverSetting setting;
  setting.FlashList = {"left over"};
  setting.WebList = {"left over"};
  location.SectionKeys = {"left over"};
  // Leftovers in FlashList, WebList and SectionKeys must be cleared. Since the own key has a
  // value, only that key is opened, and no file is replaced.
  LocateSettings(location, setting, files, registry, "C:\\Savers\\Ocean.scr");
  EXPECT_EQ(location.ProgramFolder, "C:\\Savers\\");
  EXPECT_EQ(location.SaverBaseName, "Ocean");
  EXPECT_EQ(location.SettingsFileName, "C:\\Savers\\Ocean.002");
  // A separator is appended to the registry value.
  EXPECT_EQ(location.LibraryFolder, "D:\\Lib" + kSep);
  EXPECT_EQ(registry.opened, (std::vector<std::string>{"\\Software\\Dunmarrow\\Ocean"}));
  ASSERT_TRUE(location.SettingsIni);
  EXPECT_EQ(location.SettingsIni->FileName(), "C:\\Savers\\Ocean.002");
  EXPECT_TRUE(setting.FlashList.empty());
  EXPECT_TRUE(setting.WebList.empty());
  EXPECT_TRUE(location.SectionKeys.empty());
  EXPECT_EQ(files.replacements, 0);
}

// keysOpened is the number of registry keys LocateSettings opens for the case. name is only used
// to label the case.
struct LibraryCase {
  const char* name;
  std::optional<RegValue> own;       // the default value of the saver's own key; nullopt: no key
  std::optional<RegValue> fallback;  // the same for "QuorinPro"
  // Whether the built-in Pro library folder exists in the memory file system.
  bool proInstalled;
  std::string expected;
  size_t keysOpened;

  friend void PrintTo(const LibraryCase& c, std::ostream* os) { *os << c.name; }
};

// Wraps text as a string-typed registry value.
RegValue Text(const char* text) {
  return RegValue{RegType::String, text, 0};
}

class LibraryFolder : public ::testing::TestWithParam<LibraryCase> {};

TEST_P(LibraryFolder, ComesFromTheRegistryOrTheBuiltInFolders) {
  const LibraryCase& c = GetParam();
  MemoryFileSystem files;
  if (c.proInstalled) files.AddFolder(std::string(kBuiltInLibraryPro));
  FakeRegistry registry;
  if (c.own) registry.SetValue("\\Software\\Dunmarrow\\Ocean", "", *c.own);
  if (c.fallback) registry.SetValue("\\Software\\Dunmarrow\\QuorinPro", "", *c.fallback);
  TLocation location;
  TSaverSetting setting;
  LocateSettings(location, setting, files, registry, "C:\\Savers\\Ocean.scr");
  EXPECT_EQ(location.LibraryFolder, c.expected);
  EXPECT_EQ(registry.opened.size(), c.keysOpened);
}

const std::string kPro(kBuiltInLibraryPro);
const std::string kPlain(kBuiltInLibrary);

// The cases show how the library folder is chosen. A separator is always appended, even after one
// already present. Two characters are enough, but one character falls back to the built-in folder.
// An own key that exists is the only key opened, even when its default value is empty, absent or a
// number. Only a missing own key opens "QuorinPro". The Pro folder wins over the plain built-in
// folder when it exists.
INSTANTIATE_TEST_SUITE_P(
    Cases, LibraryFolder,
    ::testing::Values(
        LibraryCase{"OwnKey", Text("D:\\Lib"), Text("E:\\Other"), false, "D:\\Lib" + kSep, 1},
        LibraryCase{
            "TrailingSeparatorDoubled", Text("D:\\Lib\\"), {}, false, "D:\\Lib\\" + kSep, 1},
        LibraryCase{"TwoCharactersStand", Text("C:"), {}, false, "C:" + kSep, 1},
        LibraryCase{"OneCharacterTooShort", Text("C"), {}, false, kPlain, 1},
        LibraryCase{"EmptyOwnValueSkipsTheFallback", Text(""), Text("E:\\Other"), true, kPro, 1},
        LibraryCase{"MissingOwnValueReadsEmpty", RegValue{}, Text("E:\\Other"), false, kPlain, 1},
        LibraryCase{"NumberReadsEmpty", RegValue{RegType::Dword, "", 7}, {}, false, kPlain, 1},
        LibraryCase{"FallbackKey", {}, Text("E:\\Other"), false, "E:\\Other" + kSep, 2},
        LibraryCase{"NoKeyProInstalled", {}, {}, true, kPro, 2},
        LibraryCase{"NoKeyNothingInstalled", {}, {}, false, kPlain, 2}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace saver
