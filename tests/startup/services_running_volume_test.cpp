#include <gtest/gtest.h>

#include "startup/services/saver_services.h"
#include "support/fake_system_api.h"

namespace saver {
namespace {

using testing::FakeSystemApi;

TEST(SetSaverRunning, HidesOneStepPerCallAndShowsOneStepWhenStopping) {
  FakeSystemApi system;
  for (int i = 0; i < 10; ++i) SetSaverRunning(system, /*stopping=*/false, /*manageCursor=*/true);
  EXPECT_EQ(system.cursorCount, -10);
  EXPECT_TRUE(system.saverRunning);

  SetSaverRunning(system, /*stopping=*/true, /*manageCursor=*/true);
  EXPECT_EQ(system.cursorCount, -9);
  EXPECT_FALSE(system.saverRunning);
  EXPECT_EQ(system.saverRunningCalls, 11);  // the flag is set on every call
}

TEST(SetSaverRunning, LeavesTheCursorAloneWithoutManagingIt) {
  FakeSystemApi system;
  SetSaverRunning(system, false, false);
  EXPECT_TRUE(system.saverRunning);
  SetSaverRunning(system, true, false);
  EXPECT_FALSE(system.saverRunning);
  EXPECT_EQ(system.cursorShows + system.cursorHides, 0);
}

TEST(MuteWaveOut, RestoreReturnsBothChannelsToTheirEarlierVolume) {
  FakeSystemApi system;
  system.volume = 0x8000'4000u;
  TServicesState services;

  MuteWaveOut(system, services, true);
  EXPECT_EQ(*system.volume, 0u);
  EXPECT_EQ(services.SavedWaveVolume, 0x8000'4000u);
  MuteWaveOut(system, services, false);
  EXPECT_EQ(*system.volume, 0x8000'4000u);
}

TEST(MuteWaveOut, ASecondMuteRemembersTheMutedVolume) {
  FakeSystemApi system;
  system.volume = 0xFFFF'FFFFu;
  TServicesState services;

  MuteWaveOut(system, services, true);
  MuteWaveOut(system, services, true);
  EXPECT_EQ(services.SavedWaveVolume, 0u);
  MuteWaveOut(system, services, false);
  EXPECT_EQ(*system.volume, 0u);
}

TEST(MuteWaveOut, WithoutADeviceTheRestoreWritesTheUnchangedSavedVolume) {
  FakeSystemApi system;
  system.volume = std::nullopt;
  TServicesState services;
  services.SavedWaveVolume = 0x1234u;

  MuteWaveOut(system, services, true);
  MuteWaveOut(system, services, false);
  EXPECT_EQ(system.volumeWrites, (std::vector<uint32_t>{0u, 0x1234u}));
}

}  // namespace
}  // namespace saver
