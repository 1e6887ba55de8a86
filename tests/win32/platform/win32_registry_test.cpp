#include "platform/win32/base/win32_registry.h"

#include <gtest/gtest.h>

#include "platform/win32/base/windows_api.h"

namespace saver::win32_platform {
namespace {

// A key of the test's own under HKEY_CURRENT_USER (the Wine prefix is the test run's).
class Win32RegistryTest : public ::testing::Test {
 protected:
  static constexpr const char* kKey = "Software\\FlashSaverTests\\Registry";
  void SetUp() override {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    const char library[] = "D:\\Lib";
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(library), sizeof library);
    const DWORD one = 1;
    RegSetValueExA(key, "ScreenSaveUsePassword", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one),
                   sizeof one);
    const char text[] = "1";
    RegSetValueExA(key, "AsText", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
    RegCloseKey(key);
  }
  void TearDown() override { RegDeleteKeyA(HKEY_CURRENT_USER, kKey); }
};

TEST_F(Win32RegistryTest, ReadsDefaultValueUnderLeadingBackslash) {
  Win32Registry registry;
  const auto value = registry.QueryValue(std::string("\\") + kKey, "");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->type, RegType::String);
  EXPECT_EQ(value->text, "D:\\Lib");
}

TEST_F(Win32RegistryTest, TellsDwordTextMissingValueAndMissingKey) {
  Win32Registry registry;
  const auto dword = registry.QueryValue(kKey, "ScreenSaveUsePassword");
  ASSERT_TRUE(dword);
  EXPECT_EQ(dword->type, RegType::Dword);
  EXPECT_EQ(dword->dword, 1u);
  EXPECT_EQ(registry.QueryValue(kKey, "AsText")->type, RegType::String);
  EXPECT_EQ(registry.QueryValue(kKey, "Absent")->type, RegType::Missing);
  EXPECT_EQ(registry.QueryValue("Software\\FlashSaverTests\\Absent", ""), std::nullopt);
}

}  // namespace
}  // namespace saver::win32_platform
