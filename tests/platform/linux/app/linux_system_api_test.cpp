#include "platform/linux/app/linux_system_api.h"

#include <gtest/gtest.h>

#include <vector>

namespace saver::linux_platform {
namespace {

TEST(LinuxSystemApi, HasNoPasswordLibraries) {
  LinuxSystemApi system;
  EXPECT_EQ(system.PasswordLibraries(), nullptr);
}

TEST(LinuxSystemApi, CursorTurnsHiddenBelowZeroAndBackAtZero) {
  LinuxSystemApi system;
  std::vector<bool> changes;
  system.OnCursorVisibility([&](bool visible) { changes.push_back(visible); });
  for (int i = 0; i < 10; ++i) system.ShowCursor(false);
  EXPECT_EQ(system.CursorCount(), -10);
  system.ShowCursor(true);
  EXPECT_FALSE(system.CursorVisible());
  for (int i = 0; i < 9; ++i) system.ShowCursor(true);
  system.ShowCursor(true);
  EXPECT_TRUE(system.CursorVisible());
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST(LinuxSystemApi, VolumeIsKeptAndHandedOn) {
  LinuxSystemApi system;
  std::vector<double> volumes;
  system.OnVolume([&](double volume) { volumes.push_back(volume); });
  EXPECT_EQ(system.WaveOutGetVolume(), LinuxSystemApi::kFullVolume);
  system.WaveOutSetVolume(0);
  system.WaveOutSetVolume(0x8000FFFF);
  EXPECT_EQ(system.WaveOutGetVolume(), 0x8000FFFFu);
  EXPECT_EQ(volumes, (std::vector<double>{0.0, 1.0}));
}

TEST(LinuxSystemApi, RunningFlagIsSetOnEveryCall) {
  LinuxSystemApi system;
  int calls = 0;
  system.OnRunning([&](bool) { ++calls; });
  system.SetScreenSaverRunning(true);
  system.SetScreenSaverRunning(true);
  EXPECT_TRUE(system.ScreenSaverRunning());
  system.SetScreenSaverRunning(false);
  EXPECT_FALSE(system.ScreenSaverRunning());
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace saver::linux_platform
