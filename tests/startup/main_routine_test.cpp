#include "startup/main_routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_process.h"
#include "support/fake_registry.h"
#include "support/fake_shell.h"
#include "support/fake_system_api.h"
#include "support/memory_file_system.h"

namespace saver {
namespace {

using Log = std::vector<std::string>;

// What each window or the password change saw of the settings when it was called.
std::string Snapshot(const TSaverProcess& saver) {
  std::string text = "quality " + std::to_string(saver.SaverSetting.FlashQuality);
  for (const std::string& movie : saver.SaverSetting.FlashList) text += " " + movie;
  return text;
}

class RecordingWindows : public IWindowFactory {
 public:
  RecordingWindows(const TSaverProcess& saver, Log& log) : saver_(saver), log_(log) {}
  bool initializes = true;  // false: no display
  bool InitializeApplication() override {
    log_.push_back("initialize");
    return initializes;
  }
  void RunPlayerWindow(const PlayerFormFactory&) override { Window(smFullScreen); }
  void RunSettingsDialog(const DialogFormFactory&) override { Window(smConfigure); }
  void RunPreviewWindow(const PreviewFormFactory&) override { Window(smPreview); }

 private:
  void Window(TSaverMode mode) {
    log_.push_back("window " + std::to_string(mode) + ": " + Snapshot(saver_));
  }

  const TSaverProcess& saver_;
  Log& log_;
};

class RecordingProcess : public testing::FakeProcess {
 public:
  explicit RecordingProcess(Log& log) : log_(log) {}
  void SetForegroundWindow(WindowHandle window) override {
    log_.push_back("foreground " + std::to_string(window));
  }

 private:
  Log& log_;
};

class MainRoutineTest : public ::testing::Test {
 protected:
  MainRoutineTest() : process(log), windows(saver, log) {
    process.moduleFileName = "/savers/Ocean";
    process.clock = 4321;
    files.AddFile("/savers/Ocean.002",
                  "[Set]\r\nFlashQuality=3\r\n[Flash]\r\nhttp://movies.example/a.swf=1\r\n");
  }

  int Run(const std::string& parameters) {
    process.commandLine = "/savers/Ocean " + parameters;
    TStartupContext context{
        process, files, registry, system, shell, windows, [this](const TStartupState& startup) {
          log.push_back("password " + std::to_string(startup.ParentWindow) + ": " +
                        Snapshot(saver));
        }};
    return RunMainRoutine(saver, context);
  }

  Log log;
  TSaverProcess saver;
  RecordingProcess process;
  testing::MemoryFileSystem files;
  testing::FakeRegistry registry;
  testing::FakeSystemApi system;
  testing::FakeShell shell;
  RecordingWindows windows;
};

const std::string kLoaded = "quality 3 http://movies.example/a.swf";

TEST_F(MainRoutineTest, SecondCopyEndsBeforeReadingAnything) {
  process.mutexResult = MutexResult::AlreadyExists;
  process.foreground = 77;
  EXPECT_EQ(Run("/s"), 0);
  EXPECT_EQ(process.mutexNames, Log{"dunmarrowscreensaverflash"});
  EXPECT_EQ(process.commandLineReads, 0);
  EXPECT_EQ(process.clockReads, 0);
  EXPECT_EQ(files.probes + files.listings, 0);
  EXPECT_EQ(registry.opened, Log{});
  EXPECT_EQ(saver.Location.SettingsIni, nullptr);
  EXPECT_EQ(log, Log{});
}

TEST_F(MainRoutineTest, CopyWithoutLockStillRuns) {
  process.mutexResult = MutexResult::Failed;
  EXPECT_EQ(Run("/c"), 0);
  EXPECT_EQ(log, (Log{"initialize", "window 0: " + kLoaded}));
}

struct DispatchCase {
  const char* parameters;
  WindowHandle foreground;
  Log expected;
};

TEST_F(MainRoutineTest, LoadsTheSettingsThenRunsTheModesOneThing) {
  const std::string configure = "window " + std::to_string(smConfigure) + ": " + kLoaded;
  const std::string fullScreen = "window " + std::to_string(smFullScreen) + ": " + kLoaded;
  const std::string preview = "window " + std::to_string(smPreview) + ": " + kLoaded;
  const DispatchCase cases[] = {
      {"", 77, {"initialize", configure}},
      {"/c", 77, {"initialize", configure}},
      {"/s", 77, {"initialize", fullScreen, "foreground 77"}},
      {"/s", 0, {"initialize", fullScreen}},
      {"/p 1234", 77, {"initialize", preview}},
      {"/p abc", 77, {"initialize", preview}},
      {"/a 1234", 77, {"password 1234: " + kLoaded}},
      {"/a 0", 77, {"initialize"}},
      {"/a", 77, {"initialize", configure}},
  };
  for (const DispatchCase& c : cases) {
    saver = TSaverProcess{};
    log.clear();
    process.foreground = c.foreground;
    EXPECT_EQ(Run(c.parameters), 0);
    EXPECT_EQ(log, c.expected) << c.parameters;
  }
}

TEST_F(MainRoutineTest, WithoutADisplayNoWindowRunsAndTheExitCodeSaysSo) {
  windows.initializes = false;
  process.foreground = 77;
  for (const char* parameters : {"/s", "/c", "/p 1234"}) {
    log.clear();
    EXPECT_EQ(Run(parameters), kNoApplicationExitCode) << parameters;
    EXPECT_EQ(log, Log{"initialize"}) << parameters;
  }
  EXPECT_NE(kNoApplicationExitCode, 0);
}

TEST_F(MainRoutineTest, SeedsTheGeneratorFromTheClock) {
  Run("/c");
  TRandomGenerator expected;
  expected.Seed(4321);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(saver.Random.Next(1000000), expected.Next(1000000));
  EXPECT_EQ(saver.Location.SettingsFileName, "/savers/Ocean.002");
}

}  // namespace
}  // namespace saver
