#include "platform/linux/app/linux_system_api.h"

#include <gtest/gtest.h>

#include <vector>

namespace saver::linux_platform {
namespace {

// The desktop as the system API changes it.
struct RecordingSession : IDesktopSession {
  std::vector<bool> pointerVisible;
  int idleResets = 0;
  void SetPointerHidden(bool hidden) override { pointerVisible.push_back(!hidden); }
  void ResetIdleTimer() override { ++idleResets; }
};

struct RecordingFollower : OutputVolume::Follower {
  std::vector<double> levels;
  void OutputVolumeChanged(double level) override { levels.push_back(level); }
};

struct LinuxSystemApiTest : ::testing::Test {
  RecordingSession desktop;
  OutputVolume volume;
  LinuxSystemApi system{desktop, volume};
};

TEST_F(LinuxSystemApiTest, HasNoPasswordLibraries) {
  EXPECT_EQ(system.PasswordLibraries(), nullptr);
}

TEST_F(LinuxSystemApiTest, CursorTurnsHiddenBelowZeroAndBackAtZero) {
  std::vector<bool>& changes = desktop.pointerVisible;
  for (int i = 0; i < 10; ++i) system.ShowCursor(false);
  EXPECT_EQ(system.CursorCount(), -10);
  system.ShowCursor(true);
  EXPECT_FALSE(system.CursorVisible());
  for (int i = 0; i < 9; ++i) system.ShowCursor(true);
  system.ShowCursor(true);
  EXPECT_TRUE(system.CursorVisible());
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(LinuxSystemApiTest, VolumeIsKeptAndHandedOn) {
  RecordingFollower follower;
  volume.Follow(follower);
  std::vector<double>& volumes = follower.levels;
  EXPECT_EQ(system.WaveOutGetVolume(), OutputVolume::kFullVolume);
  system.WaveOutSetVolume(0);
  system.WaveOutSetVolume(0x8000FFFF);
  EXPECT_EQ(system.WaveOutGetVolume(), 0x8000FFFFu);
  EXPECT_EQ(volumes, (std::vector<double>{0.0, 1.0}));
  volume.Leave(follower);
  system.WaveOutSetVolume(0);
  EXPECT_EQ(volumes.size(), 2u) << "a follower that left hears nothing";
}

TEST_F(LinuxSystemApiTest, RunningFlagIsSetOnEveryCallAndKeepsTheDesktopAwake) {
  system.SetScreenSaverRunning(true);
  system.SetScreenSaverRunning(true);
  EXPECT_TRUE(system.ScreenSaverRunning());
  system.SetScreenSaverRunning(false);
  EXPECT_FALSE(system.ScreenSaverRunning());
  EXPECT_EQ(desktop.idleResets, 2);
}

}  // namespace
}  // namespace saver::linux_platform
