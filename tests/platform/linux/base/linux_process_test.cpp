#include "platform/linux/base/linux_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/base/daemon_window.h"
#include "platform/linux/base/program_path.h"
#include "startup/command_line.h"

namespace saver::linux_platform {
namespace {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "startup-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path_); }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void WriteFile(const std::string& path, fs::perms permissions) {
  std::ofstream(path) << "#!/bin/sh\n";
  fs::permissions(path, permissions);
}

// bin/saver is the program; links/Ocean and links/Sea are links to it named after savers;
// early/Ocean is a plain file that is not executable and early/Sea a folder, both skipped.
class ProgramPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"bin", "links", "early", "early/Sea"}) {
      fs::create_directories(root / folder);
    }
    WriteFile(root / "bin/saver", fs::perms::owner_all);
    WriteFile(root / "early/Ocean", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(root / "bin/saver", root / "links/Ocean");
    fs::create_symlink("../bin/saver", root / "links/Sea");
  }
  TempFolder root;
};

TEST_F(ProgramPathTest, FindsTheNameAlongThePathWithoutFollowingLinks) {
  const std::string path = "/nowhere:" + (root / "early") + ":" + (root / "links");
  EXPECT_EQ(ResolveProgramPath("Ocean", path, "/"), root / "links/Ocean");
  EXPECT_EQ(ResolveProgramPath("Sea", path, "/"), root / "links/Sea");
  EXPECT_EQ(ResolveProgramPath("saver", path, "/"), std::nullopt);
  EXPECT_EQ(ResolveProgramPath("", path, "/"), std::nullopt);
}

TEST_F(ProgramPathTest, MakesRelativePathsAbsolute) {
  const std::string& cwd = root.path();
  EXPECT_EQ(ResolveProgramPath("./links/Ocean", "", cwd), root / "links/Ocean");
  EXPECT_EQ(ResolveProgramPath("links//./Ocean", "", cwd), root / "links/Ocean");
  EXPECT_EQ(ResolveProgramPath("links/../bin/saver", "", cwd), root / "links/../bin/saver");
  EXPECT_EQ(ResolveProgramPath("/abs/Sea", "", cwd), "/abs/Sea");  // a path is taken as given
  // Relative and empty entries of the search path stand for folders under the current one.
  EXPECT_EQ(ResolveProgramPath("Ocean", "links", cwd), root / "links/Ocean");
  EXPECT_EQ(ResolveProgramPath("Ocean", ":x", root / "links"), root / "links/Ocean");
}

TEST_F(ProgramPathTest, ProcessReportsTheLinkAsItsModule) {
  ProcessStart start;
  start.arguments = {"Ocean", "/p", "1234"};
  start.searchPath = root / "links";
  start.currentFolder = "/";
  LinuxProcess process(start);
  EXPECT_EQ(process.ModuleFileName(), root / "links/Ocean");
  EXPECT_EQ(SplitParameters(process.CommandLine()), (std::vector<std::string>{"/p", "1234"}));
  EXPECT_EQ(process.GetForegroundWindow(), 0);
  EXPECT_LT(process.MillisecondsSinceMidnightUtc(), 86400000u);
}

TEST(BuildCommandLine, KeepsEachArgumentOneParameter) {
  const std::vector<std::string> arguments = {"/opt/my savers/Ocean",
                                              "/p",
                                              "a b",
                                              "tab\there",
                                              "new\nline",
                                              "q\"uo\"te",
                                              "\xe9t\xe9",
                                              "\"",
                                              "last"};
  const std::vector<std::string> expected = {"/p",    "a b",       "tab\there", "new\nline",
                                             "quote", "\xe9t\xe9", "last"};
  // The lone quote becomes an empty pair, which the splitting skips like Windows does.
  EXPECT_EQ(SplitParameters(BuildCommandLine(arguments)), expected);
  EXPECT_EQ(BuildCommandLine({"saver", "", "/s"}), "saver \"\" /s");
}

TEST(LinuxProcess, EmptyProgramNameDoesNotSwallowTheFirstParameter) {
  ProcessStart start;
  start.arguments = {"", "/p", "7"};
  LinuxProcess process(start);
  EXPECT_EQ(SplitParameters(process.CommandLine()), (std::vector<std::string>{"/p", "7"}));
}

class SingleInstanceTest : public ::testing::Test {
 protected:
  LinuxProcess MakeProcess(std::optional<WindowHandle> daemonWindow = std::nullopt) {
    ProcessStart start;
    start.arguments = {"saver"};
    start.lockFolder = folder.path();
    start.daemonWindow = daemonWindow;
    return LinuxProcess(start);
  }

  // Runs a child that takes the lock, reports the result on a pipe and then waits until the
  // parent closes the other pipe or kills it.
  pid_t StartHolder(int& resultFd, int& releaseFd) {
    int result[2], release[2];
    EXPECT_EQ(pipe(result), 0);
    EXPECT_EQ(pipe(release), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(result[0]);
      close(release[1]);
      LinuxProcess process = MakeProcess();
      const char answer =
          process.CreateSingleInstanceMutex("dunmarrowscreensaverflash") == MutexResult::Created
              ? 'C'
              : 'X';
      (void)!write(result[1], &answer, 1);
      char ignored;
      (void)!read(release[0], &ignored, 1);
      _exit(0);
    }
    close(result[1]);
    close(release[0]);
    resultFd = result[0];
    releaseFd = release[1];
    return child;
  }

  TempFolder folder;
};

TEST_F(SingleInstanceTest, SecondHolderInTheSameProcessIsRefused) {
  LinuxProcess first = MakeProcess();
  EXPECT_EQ(first.CreateSingleInstanceMutex("dunmarrowscreensaverflash"), MutexResult::Created);
  {
    LinuxProcess second = MakeProcess();
    EXPECT_EQ(second.CreateSingleInstanceMutex("dunmarrowscreensaverflash"),
              MutexResult::AlreadyExists);
    EXPECT_EQ(second.CreateSingleInstanceMutex("DunmarrowScreenSaverFlash"),
              MutexResult::Created);  // names differ by case
  }
  EXPECT_EQ(first.CreateSingleInstanceMutex("dunmarrowscreensaverflash"),
            MutexResult::AlreadyExists);
}

// A daemon runs one copy in each window it gives, one per monitor; two copies for one window
// are still one too many.
TEST_F(SingleInstanceTest, EachDaemonWindowHasALockOfItsOwn) {
  const std::string name = "dunmarrowscreensaverflash";
  LinuxProcess own = MakeProcess();
  LinuxProcess first = MakeProcess(0x400001);
  LinuxProcess second = MakeProcess(0x600001);
  LinuxProcess again = MakeProcess(0x400001);
  EXPECT_EQ(own.CreateSingleInstanceMutex(name), MutexResult::Created);
  EXPECT_EQ(first.CreateSingleInstanceMutex(name), MutexResult::Created);
  EXPECT_EQ(second.CreateSingleInstanceMutex(name), MutexResult::Created);
  EXPECT_EQ(again.CreateSingleInstanceMutex(name), MutexResult::AlreadyExists);
}

TEST(DaemonWindow, ComesFromTheWindowIdArgumentElseTheEnvironment) {
  struct Case {
    std::vector<std::string> arguments;
    const char* environment;
    std::optional<WindowHandle> expected;
  };
  const Case cases[] = {
      {{"Ocean", "/s"}, "0x2A00003", 0x2A00003},
      {{"Ocean", "--root"}, "0x2a00003", 0x2A00003},
      {{"Ocean", "-root"}, "44040195", 44040195},
      {{"Ocean", "-root"}, nullptr, std::nullopt},
      {{"Ocean", "/s"}, nullptr, std::nullopt},
      {{"Ocean", "-window-id", "0x1c00005"}, "0x2A00003", 0x1C00005},
      {{"Ocean", "--window-id", "1234"}, nullptr, 1234},
      {{"Ocean", "-window-id", "12ab"}, "0x2A00003", std::nullopt},
      {{"Ocean", "/s", "-window-id", "1234"}, nullptr, std::nullopt},
      {{"Ocean", "/s"}, "", std::nullopt},
      {{"Ocean", "/s"}, "0", std::nullopt},
      {{"Ocean", "/s"}, "0x", std::nullopt},
      {{"Ocean", "/s"}, " 0x10", std::nullopt},
      {{"Ocean", "/s"}, "-5", std::nullopt},
      {{"Ocean", "/s"}, "0x100000000", std::nullopt},
      {{"Ocean", "/s"}, "99999999999999999999", std::nullopt},
      {{"Ocean", "/s"}, "0x000000002A00003", 0x2A00003},
      {{"Ocean", "/s"}, "000000000044040195", 44040195},
      {{"Ocean", "/s"}, "0004294967295", 0xFFFFFFFF},
      {{"Ocean", "/s"}, "0004294967296", std::nullopt},
      {{"Ocean", "/s"}, "0x0000000000", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DaemonWindow(c.arguments, c.environment), c.expected)
        << c.arguments.back() << " " << (c.environment ? c.environment : "(unset)");
  }
}

TEST_F(SingleInstanceTest, LockGoesWithTheHoldingProcessWhetherItEndsOrIsKilled) {
  for (bool kill_it : {false, true}) {
    int resultFd = -1, releaseFd = -1;
    const pid_t child = StartHolder(resultFd, releaseFd);
    char answer = 0;
    ASSERT_EQ(read(resultFd, &answer, 1), 1);
    EXPECT_EQ(answer, 'C');
    {
      LinuxProcess other = MakeProcess();
      EXPECT_EQ(other.CreateSingleInstanceMutex("dunmarrowscreensaverflash"),
                MutexResult::AlreadyExists);
    }
    if (kill_it) kill(child, SIGKILL);
    close(releaseFd);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(resultFd);
    LinuxProcess after = MakeProcess();
    EXPECT_EQ(after.CreateSingleInstanceMutex("dunmarrowscreensaverflash"), MutexResult::Created);
  }
}

TEST_F(SingleInstanceTest, UnusableLockFileRunsUnprotected) {
  const std::string lockName = "dunmarrowscreensaverflash-" + std::to_string(getuid()) + ".lock";
  fs::create_symlink(folder / "elsewhere", folder / lockName);
  LinuxProcess planted = MakeProcess();
  EXPECT_EQ(planted.CreateSingleInstanceMutex("dunmarrowscreensaverflash"), MutexResult::Failed);
  EXPECT_FALSE(fs::exists(folder / "elsewhere"));

  ProcessStart start;
  start.lockFolder = folder / "missing";
  LinuxProcess nowhere(start);
  EXPECT_EQ(nowhere.CreateSingleInstanceMutex("dunmarrowscreensaverflash"), MutexResult::Failed);
}

}  // namespace
}  // namespace saver::linux_platform
