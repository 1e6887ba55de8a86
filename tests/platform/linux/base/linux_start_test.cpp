#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/linux/base/file_registry.h"
#include "platform/linux/base/linux_process.h"
#include "platform/linux/base/posix_file_system.h"
#include "startup/main_routine.h"
#include "support/fake_shell.h"
#include "support/fake_system_api.h"
#include "support/temp_folder.h"

namespace saver::linux_platform {
namespace {

namespace fs = std::filesystem;

// Records the mode and, while the window "runs", whether another copy would get the lock.
class ProbingWindows : public IWindowFactory {
 public:
  explicit ProbingWindows(std::string lockFolder) : lockFolder_(std::move(lockFolder)) {}
  bool InitializeApplication() override { return true; }
  void RunPlayerWindow(const PlayerFormFactory&) override { Run(smFullScreen); }
  void RunSettingsDialog(const DialogFormFactory&) override { Run(smConfigure); }
  void RunPreviewWindow(const PreviewFormFactory&) override { Run(smPreview); }
  std::vector<TSaverMode> modes;
  MutexResult secondCopy = MutexResult::Failed;

 private:
  void Run(TSaverMode mode) {
    modes.push_back(mode);
    ProcessStart start;
    start.lockFolder = lockFolder_;
    LinuxProcess second(start);
    secondCopy = second.CreateSingleInstanceMutex("dunmarrowscreensaverflash");
  }

  std::string lockFolder_;
};

// One installed program, a link to it named after a saver, that saver's settings file and the
// registry stand-in naming the library folder.
TEST(LinuxStart, LinkNamedAfterTheSaverFindsItsSettings) {
  testing::TempFolder root;
  root.Write("bin/flashsaver", "#!/bin/sh\n");
  fs::permissions(root.Path("bin/flashsaver"), fs::perms::owner_all);
  root.MakeFolder("savers");
  fs::create_symlink("../bin/flashsaver", root.Path("savers/Ocean"));
  root.Write("savers/clip.swf", "FWS");
  root.Write("savers/Ocean.002",
             "[Set]\r\nFlashQuality=2\r\n[Flash]\r\nD:\\old\\clip.swf=1\r\nmissing.swf=1\r\n");
  root.Write("config/dunmarrow/registry.ini",
             "[Software\\Dunmarrow\\Ocean]\n@=" + root.Path("lib") + "\n");

  ProcessStart start;
  start.arguments = {"Ocean", "-C"};
  start.searchPath = "/nowhere:" + root.Path("savers");
  start.currentFolder = "/";
  start.lockFolder = root.Path("");
  LinuxProcess process(start);
  PosixFileSystem files;
  FileRegistry registry(files, root.Path("config/dunmarrow/registry.ini"));
  ProbingWindows windows(start.lockFolder);
  TSaverProcess saver;
  testing::FakeSystemApi system;
  testing::FakeShell shell;
  TStartupContext context{process, files, registry, system, shell, windows, nullptr};

  EXPECT_EQ(RunMainRoutine(saver, context), 0);
  EXPECT_EQ(windows.modes, std::vector<TSaverMode>{smConfigure});
  EXPECT_EQ(windows.secondCopy, MutexResult::AlreadyExists);
  EXPECT_EQ(saver.Location.SaverBaseName, "Ocean");
  EXPECT_EQ(saver.Location.SettingsFileName, root.Path("savers/Ocean.002"));
  EXPECT_EQ(saver.Location.LibraryFolder, root.Path("lib/"));
  EXPECT_EQ(saver.SaverSetting.FlashList, TStringList{root.Path("savers/clip.swf")});
  EXPECT_EQ(saver.SaverSetting.FlashQuality, 2);
}

}  // namespace
}  // namespace saver::linux_platform
