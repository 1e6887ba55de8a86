#include <gtest/gtest.h>

#include "player/player_fixture.h"
#include "support/allocation_counter.h"

namespace saver::testing {
namespace {

using SteadyTick = PlayerFixture;

// Ten ticks a second for as long as the saver runs: once a movie plays, a tick allocates
// nothing, whether the movie advances, stalls, loads, or the cursor is managed or not.
TEST_F(SteadyTick, AllocatesNothingOnceTheMovieIsPlaying) {
  setting.FlashList = {"http://host/a.swf", "b.swf"};
  setting.FlashStopTime = 1000;
  setting.FlashDownloadTime = 1000;
  std::vector<int32_t> frames{-1, -1};
  for (int32_t f = 0; f < 500; ++f) frames.push_back(f);
  Script("http://host/a.swf", frames, 100000);  // loads, plays, then stalls on frame 499
  Start();
  Tick(3);  // the fake's counters have seen every operation

  const int64_t before = AllocationCount();
  Tick(1000);
  const int64_t after = AllocationCount();
  EXPECT_EQ(after - before, 0);
  EXPECT_EQ(State().HighestFrame, 499);
  EXPECT_EQ(Starts(), 1);
}

}  // namespace
}  // namespace saver::testing
