#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "support/file_access.h"
#include "support/saver_files.h"

namespace saver {
namespace {

using testing::TempFolder;

// Start-up's three loading steps on the file prog/Ocean.002 of a temporary folder.
struct Saver : testing::SaverFiles {
  void Load() { SaverFiles::Load(location, setting); }

  TLocation location;
  TSaverSetting setting;
  bool unreadable = false;
};

TSaverSetting LoadedWithoutAFile() {
  Saver saver;
  saver.Load();
  return saver.setting;
}

std::string Garbage(size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

struct BadCase {
  const char* name;
  std::function<void(Saver&)> prepare;
  std::function<void(TSaverSetting&)> expect;  // what differs from the defaults

  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class BadSettingsFile : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSettingsFile, LoadsByTheRules) {
  Saver saver;
  GetParam().prepare(saver);
  if (GetParam().name == std::string("Unreadable") && !saver.unreadable) {
    GTEST_SKIP() << "this process reads every file";
  }
  saver.Load();
  TSaverSetting expected = LoadedWithoutAFile();
  GetParam().expect(expected);
  EXPECT_TRUE(saver.setting == expected);
}

void Nothing(TSaverSetting&) {}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSettingsFile,
    ::testing::Values(
        BadCase{"Empty", [](Saver& s) { s.temp.Write("prog/Ocean.002", ""); }, Nothing},
        BadCase{"Folder", [](Saver& s) { s.temp.MakeFolder("prog/Ocean.002"); }, Nothing},
        BadCase{"Unreadable",
                [](Saver& s) {
                  s.temp.Write("prog/Ocean.002", "[Set]\nFlashRandom=1\n");
                  s.unreadable = testing::MakeUnreadable(s.SettingsPath());
                },
                Nothing},
        BadCase{"BinaryGarbage", [](Saver& s) { s.temp.Write("prog/Ocean.002", Garbage(1 << 20)); },
                Nothing},
        BadCase{"NulBytes",
                [](Saver& s) {
                  const char text[] =
                      "[Set]\0x\r\nFlashRandom=1\r\nScrName=a\0b\r\nFlash\0Mute=1\r\n"
                      "[Flash]\r\nhttp://a\0b=1\r\n";
                  s.temp.Write("prog/Ocean.002", std::string(text, sizeof text - 1));
                },
                [](TSaverSetting& e) {
                  e.FlashRandom = true;
                  e.ScrName = std::string("a\0b", 3);
                  e.FlashList = {std::string("http://a\0b", 10)};
                }},
        BadCase{"TenMegabyteLine",
                [](Saver& s) {
                  s.temp.Write("prog/Ocean.002", "[Set]\r\nnagText=" + std::string(10 << 20, 'x') +
                                                     "\r\nFlashRandom=1\r\n" +
                                                     std::string(10 << 20, ']'));
                },
                [](TSaverSetting& e) {
                  e.NagText = std::string(10 << 20, 'x');
                  e.FlashRandom = true;
                }},
        BadCase{"HundredThousandKeys",
                [](Saver& s) {
                  std::string text = "[Set]\n";
                  for (int i = 0; i < 100000; ++i) text += "Key" + std::to_string(i) + "=1\n";
                  text += "FlashRandom=1\n[Web]\n";
                  for (int i = 0; i < 100000; ++i) text += "http://" + std::to_string(i) + "=1\n";
                  s.temp.Write("prog/Ocean.002", text);
                },
                [](TSaverSetting& e) {
                  e.FlashRandom = true;
                  for (int i = 0; i < 100000; ++i)
                    e.WebList.push_back("http://" + std::to_string(i));
                }}),
    [](const auto& info) { return info.param.name; });

TEST(FailedSave, LeavesTheFileAsItWasAndSaysWhy) {
  for (bool asFolder : {false, true}) {
    Saver saver;
    const std::string text = "[Set]\r\nFlashRandom=1\r\n";
    if (asFolder) {
      saver.temp.MakeFolder("prog/Ocean.002");
    } else {
      saver.temp.Write("prog/Ocean.002", text);
      testing::MakeReadOnly(saver.SettingsPath());
    }
    saver.Load();
    saver.setting.FlashRandom = false;
    std::optional<std::string> failure = SaveSettings(saver.location, saver.setting);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("Ocean.002"), std::string::npos) << *failure;
    if (!asFolder) {
      EXPECT_EQ(TempFolder::Read(saver.SettingsPath()), text);
    }
  }
}

}  // namespace
}  // namespace saver
