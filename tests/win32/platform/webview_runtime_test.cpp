#include <gtest/gtest.h>

#include <filesystem>

#include "platform/win32/webview/installed_runtime.h"
#include "platform/win32/webview/runtime_version.h"
#include "support/temp_folder.h"

namespace saver::win32_platform {
namespace {

TEST(RuntimeVersionTest, ReadsFourWholeNumbersOnly) {
  struct Case {
    const wchar_t* text;
    std::optional<RuntimeVersion> version;
  };
  const Case cases[] = {
      {L"120.0.2210.91", RuntimeVersion{{120, 0, 2210, 91}}},
      {L"86.0.616.0", kOldestRuntime},
      {L"4294967295.0.0.0", RuntimeVersion{{4294967295u, 0, 0, 0}}},
      {L"4294967296.0.0.0", std::nullopt},
      {L"120.0.2210", std::nullopt},
      {L"120.0.2210.91.1", std::nullopt},
      {L"120.0.2210.91 beta", std::nullopt},
      {L"120..2210.91", std::nullopt},
      {L"-1.0.0.0", std::nullopt},
      {L"", std::nullopt},
      {L"EBWebView", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseRuntimeVersion(c.text), c.version) << std::filesystem::path(c.text).string();
  }
  EXPECT_LT(*ParseRuntimeVersion(L"86.0.615.99"), kOldestRuntime);
  EXPECT_GT(*ParseRuntimeVersion(L"100.0.0.0"), *ParseRuntimeVersion(L"99.9.9999.9999"));
}

// A version folder as the registry names it: <...>\<version>, holding the client library.
class RuntimeFolderTest : public ::testing::Test {
 protected:
  std::wstring VersionFolder(const std::string& version, bool withLibrary) {
    std::filesystem::path folder = std::filesystem::path(temp_.Path(version));
#ifdef _WIN64
    const std::filesystem::path library = folder / "EBWebView" / "x64";
#else
    const std::filesystem::path library = folder / "EBWebView" / "x86";
#endif
    std::filesystem::create_directories(library);
    if (withLibrary)
      temp_.Write(version + "/" +
                      (library.lexically_relative(folder) / "EmbeddedBrowserWebView.dll").string(),
                  "MZ");
    return folder.make_preferred().wstring();
  }
  testing::TempFolder temp_;
};

TEST_F(RuntimeFolderTest, TakesAFolderNamedByASupportedVersionThatHoldsTheLibrary) {
  const std::wstring folder = VersionFolder("120.0.2210.91", true);
  const std::optional<InstalledRuntime> runtime = RuntimeInFolder(folder + L"\\");
  ASSERT_TRUE(runtime);
  EXPECT_EQ(runtime->version, (RuntimeVersion{{120, 0, 2210, 91}}));
  EXPECT_TRUE(std::filesystem::exists(runtime->clientLibrary));
  EXPECT_TRUE(runtime->clientLibrary.ends_with(L"\\EmbeddedBrowserWebView.dll"));
}

TEST_F(RuntimeFolderTest, RefusesMissingLibraryOldVersionAndRelativeFolder) {
  EXPECT_FALSE(RuntimeInFolder(VersionFolder("121.0.0.1", false)));
  EXPECT_FALSE(RuntimeInFolder(VersionFolder("85.0.564.70", true)));
  EXPECT_FALSE(RuntimeInFolder(VersionFolder("not-a-version", true)));
  EXPECT_FALSE(RuntimeInFolder(L"EdgeWebView\\Application\\120.0.2210.91"));
  EXPECT_FALSE(RuntimeInFolder(L""));
}

}  // namespace
}  // namespace saver::win32_platform
