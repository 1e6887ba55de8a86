#include <gtest/gtest.h>

#include "startup/services/saver_services.h"
#include "support/call_journal.h"
#include "support/fake_registry.h"
#include "support/fake_system_api.h"

namespace saver {
namespace {

using testing::CallJournal;
using testing::FakeRegistry;
using testing::FakeSystemApi;

constexpr const char* kDesktop = "Control Panel\\desktop";
constexpr const char* kUsePassword = "ScreenSaveUsePassword";
constexpr const char* kMprPath = "C:\\WINDOWS\\SYSTEM\\MPR.DLL";
constexpr const char* kPasswordPath = "C:\\WINDOWS\\SYSTEM\\PASSWORD.CPL";

TEST(PasswordLibraryPath, JoinsTheSystemDirectoryWithOneSeparator) {
  struct Case {
    const char* directory;
    const char* expected;
  } cases[] = {
      {"C:\\WINDOWS\\SYSTEM", "C:\\WINDOWS\\SYSTEM\\MPR.DLL"},
      {"C:\\", "C:\\MPR.DLL"},  // a root folder gets no second backslash
      {"", "MPR.DLL"},          // unreadable: the bare file name
      {"/usr/lib/", "/usr/lib/MPR.DLL"},
  };
  for (const Case& c : cases) {
    FakeSystemApi system;
    system.systemDirectory = c.directory;
    EXPECT_EQ(PasswordLibraryPath(system, "MPR.DLL"), c.expected) << c.directory;
  }
}

TEST(ChangeSaverPassword, CallsTheDialogOwnedByTheParentWindowAndUnloads) {
  FakeSystemApi system;
  system.libraries = {kMprPath};
  system.pwdChangeResult = 5;
  TStartupState startup;
  startup.ParentWindow = 1234;

  EXPECT_EQ(ChangeSaverPassword(system, startup), 5);
  EXPECT_EQ(system.loadAttempts, std::vector<std::string>{kMprPath});
  EXPECT_EQ(system.changeProviders, std::vector<std::string>{"SCRSAVE"});
  EXPECT_EQ(system.changeOwners, std::vector<WindowHandle>{1234});
  EXPECT_EQ(system.librariesFreed, 1);
}

TEST(ChangeSaverPassword, AnswersMinusOneWhenTheLibraryOrExportIsMissing) {
  TStartupState startup;
  startup.ParentWindow = 1234;

  FakeSystemApi noLibrary;
  EXPECT_EQ(ChangeSaverPassword(noLibrary, startup), -1);
  EXPECT_EQ(noLibrary.librariesFreed, 0);

  FakeSystemApi noExport;
  noExport.libraries = {kMprPath};
  noExport.hasPwdChangePassword = false;
  EXPECT_EQ(ChangeSaverPassword(noExport, startup), -1);
  EXPECT_EQ(noExport.librariesFreed, 1);
  EXPECT_TRUE(noExport.changeOwners.empty());
}

// A password is in use and PASSWORD.CPL answers as configured.
struct PasswordInUse : ::testing::Test {
  FakeSystemApi system;
  FakeRegistry registry;
  CallJournal journal;
  PasswordInUse() {
    registry.SetDword(kDesktop, kUsePassword, 1);
    system.libraries = {kPasswordPath};
    system.journal = &journal;
  }
};

TEST_F(PasswordInUse, ShowsTheCursorAroundThePromptWhenManagingIt) {
  EXPECT_TRUE(VerifySaverPassword(system, registry, 77, /*manageCursor=*/true));
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"System.ShowCursor", "System.LoadLibrary",
                                                       "System.VerifyScreenSavePwd",
                                                       "System.FreeLibrary", "System.HideCursor"}));
  EXPECT_EQ(system.verifyOwners, std::vector<WindowHandle>{77});
  EXPECT_EQ(system.cursorCount, 0);
}

TEST_F(PasswordInUse, LeavesTheCursorAloneWithoutManagingIt) {
  EXPECT_TRUE(VerifySaverPassword(system, registry, 77, /*manageCursor=*/false));
  EXPECT_EQ(system.cursorShows + system.cursorHides, 0);
  EXPECT_EQ(system.verifyOwners.size(), 1u);
}

TEST_F(PasswordInUse, AWrongPasswordKeepsTheSaverRunning) {
  system.passwordAccepted = false;
  EXPECT_FALSE(VerifySaverPassword(system, registry, 77, true));
  EXPECT_EQ(system.cursorCount, 0);
  EXPECT_EQ(system.librariesFreed, 1);
}

TEST_F(PasswordInUse, AMissingLibraryOrExportLetsTheSaverClose) {
  system.hasVerifyScreenSavePwd = false;
  EXPECT_TRUE(VerifySaverPassword(system, registry, 77, true));
  EXPECT_EQ(system.librariesFreed, 1);

  system.libraries.clear();
  EXPECT_TRUE(VerifySaverPassword(system, registry, 77, true));
  EXPECT_EQ(system.cursorCount, 0);  // shown and hidden again all the same
}

TEST_F(PasswordInUse, ASystemWithoutPasswordLibrariesAsksNothingAndChangesNothing) {
  system.hasPasswordLibraries = false;
  system.libraries = {kPasswordPath, kMprPath};
  TStartupState startup;
  startup.ParentWindow = 1234;
  EXPECT_TRUE(VerifySaverPassword(system, registry, 77, true));
  EXPECT_EQ(ChangeSaverPassword(system, startup), -1);
  EXPECT_EQ(PasswordLibraryPath(system, "MPR.DLL"), "MPR.DLL");
  EXPECT_TRUE(system.loadAttempts.empty());
  EXPECT_EQ(system.cursorCount, 0);
}

TEST(VerifySaverPassword, NoPasswordInUseAnswersTrueWithoutPromptOrCursor) {
  struct Case {
    const char* name;
    void (*arrange)(FakeRegistry&);
  } cases[] = {
      {"key missing", [](FakeRegistry&) {}},
      {"value missing", [](FakeRegistry& r) { r.AddKey(kDesktop); }},
      {"value 0", [](FakeRegistry& r) { r.SetDword(kDesktop, kUsePassword, 0); }},
      {"value as text", [](FakeRegistry& r) { r.SetString(kDesktop, kUsePassword, "1"); }},
      {"other type",
       [](FakeRegistry& r) {
         r.SetValue(kDesktop, kUsePassword, RegValue{RegType::Other, "", 0});
       }},
  };
  for (const Case& c : cases) {
    FakeSystemApi system;
    system.libraries = {kPasswordPath};
    FakeRegistry registry;
    c.arrange(registry);
    EXPECT_TRUE(VerifySaverPassword(system, registry, 77, true)) << c.name;
    EXPECT_TRUE(system.loadAttempts.empty()) << c.name;
    EXPECT_EQ(system.cursorShows + system.cursorHides, 0) << c.name;
  }
}

// Operations that fail the hard way: nothing may escape a service.
class ThrowingSystemApi : public FakeSystemApi {
 public:
  std::optional<bool> CallVerifyScreenSavePwd(LibraryHandle, WindowHandle) override {
    throw std::runtime_error("prompt failed");
  }
  std::optional<int32_t> CallPwdChangePassword(LibraryHandle, const std::string&,
                                               WindowHandle) override {
    throw std::runtime_error("dialog failed");
  }
  void SetScreenSaverRunning(bool) override { throw std::runtime_error("flag"); }
  std::optional<uint32_t> WaveOutGetVolume() override { throw std::runtime_error("volume"); }
  void WaveOutSetVolume(uint32_t) override { throw std::runtime_error("volume"); }
};

class ThrowingRegistry : public IRegistry {
 public:
  std::optional<RegValue> QueryValue(const std::string&, const std::string&) override {
    throw std::runtime_error("registry");
  }
};

TEST(SaverServices, LetNoErrorOut) {
  ThrowingSystemApi system;
  system.libraries = {kPasswordPath, kMprPath};
  FakeRegistry registry;
  registry.SetDword(kDesktop, kUsePassword, 1);
  TStartupState startup;
  TServicesState services;
  services.SavedWaveVolume = 42;

  EXPECT_TRUE(VerifySaverPassword(system, registry, 77, true));
  EXPECT_EQ(system.librariesFreed, 1);
  EXPECT_EQ(system.cursorCount, 0);

  ThrowingRegistry brokenRegistry;
  EXPECT_TRUE(VerifySaverPassword(system, brokenRegistry, 77, true));

  EXPECT_EQ(ChangeSaverPassword(system, startup), -1);
  EXPECT_EQ(system.librariesFreed, 2);
  EXPECT_NO_THROW(SetSaverRunning(system, false, true));
  EXPECT_NO_THROW(MuteWaveOut(system, services, true));
  EXPECT_EQ(services.SavedWaveVolume, 42u);
}

}  // namespace
}  // namespace saver
