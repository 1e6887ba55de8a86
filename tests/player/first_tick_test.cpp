#include <gtest/gtest.h>

#include "player/player_fixture.h"

namespace saver::testing {
namespace {

using FirstTick = PlayerFixture;

TEST_F(FirstTick, WithAnEmptyListNoControlIsEverMade) {
  Show();
  Tick(50);
  EXPECT_EQ(host.createCalls, 0);
  EXPECT_FALSE(State().PlaybackStarted);
  EXPECT_EQ(system.saverRunningCalls, 0);
  EXPECT_EQ(host.closeCalls, 0);
}

TEST_F(FirstTick, CreatesTheControlAppliesTheSettingsAndLoadsTheFirstEntry) {
  setting.FlashList = {"C:\\movies\\a.swf", "C:\\movies\\b.swf"};
  setting.FlashSize = 1;
  Start();
  EXPECT_TRUE(State().PlaybackStarted);
  EXPECT_EQ(Form().FlashControl(), control);
  EXPECT_EQ(control->scaleMode, 2);
  EXPECT_EQ(State().CurrentMovie, "C:\\movies\\a.swf");
  EXPECT_EQ(control->moviesWritten, std::vector<std::u16string>{u"C:\\movies\\a.swf"});
  EXPECT_EQ(system.saverRunningCalls, 0);  // the first tick does not mark the saver running

  Tick();
  EXPECT_EQ(system.saverRunningCalls, 1);
  EXPECT_TRUE(system.saverRunning);
  EXPECT_EQ(system.cursorCount, -1);
  EXPECT_EQ(host.createCalls, 1);
}

TEST_F(FirstTick, LaterTicksLeaveTheCursorAloneWithShowCursor) {
  setting.FlashList = {"a.swf"};
  setting.ShowCursorOption = true;
  Start();
  Tick(5);
  EXPECT_EQ(system.saverRunningCalls, 5);
  EXPECT_EQ(system.cursorHides, 0);
}

TEST_F(FirstTick, WithoutFlashTheNextTickClosesTheWindow) {
  setting.FlashList = {"a.swf"};
  host.createFails = true;
  Start();
  EXPECT_TRUE(State().FlashFailed);
  EXPECT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.closeCalls, 0);

  Tick();
  EXPECT_EQ(host.closeCalls, 1);
  EXPECT_FALSE(host.timer1Enabled);  // FormClose ran
  EXPECT_FALSE(host.visible);
  EXPECT_EQ(host.messageBoxes.size(), 1u);
}

TEST_F(FirstTick, TicksInsideTheFailureBoxWaitForTheAnswer) {
  setting.FlashList = {"a.swf"};
  host.createFails = true;
  host.answer = MessageBoxAnswer::Yes;
  int closesWhileOpen = -1;
  host.whileMessageBoxOpen = [&] {
    Tick(3);
    closesWhileOpen = host.closeCalls;
  };
  Start();
  EXPECT_EQ(closesWhileOpen, 0);
  EXPECT_EQ(host.shellOpened.size(), 1u);
  Tick();
  EXPECT_EQ(host.closeCalls, 1);
}

TEST_F(FirstTick, FailedSettingsLeaveTheFirstMovieToTheLoadLimit) {
  setting.FlashList = {"a.swf", "b.swf"};
  control->failing = {FlashOp::SetQuality};
  Script("a.swf", {0, 1, 2}, 100);
  Start();
  EXPECT_TRUE(State().PlaybackStarted);
  EXPECT_FALSE(State().FlashFailed);
  EXPECT_EQ(State().CurrentMovie, "");
  EXPECT_EQ(Starts(), 0);

  EXPECT_EQ(TicksUntilNextMovie(), 201);  // FlashDownloadTime 20
  EXPECT_EQ(State().CurrentMovie, "a.swf");
}

TEST_F(FirstTick, AFailedLoadIsLeftToTheLoadLimit) {
  setting.FlashList = {"a.swf", "b.swf"};
  control->failing = {FlashOp::SetMovie};
  Start();
  EXPECT_EQ(State().CurrentMovie, "a.swf");
  EXPECT_EQ(State().StallTicks, 0);
  control->failing.clear();
  EXPECT_EQ(TicksUntilNextMovie(), 201);
  EXPECT_EQ(State().CurrentMovie, "b.swf");
}

TEST_F(FirstTick, AFailedFrameReadOnALaterTickGoesOutAndTheNextTickRuns) {
  setting.FlashList = {"a.swf"};
  Script("a.swf", {0, 1, 2, 3}, 100);
  Start();
  control->failing = {FlashOp::FrameNum};
  EXPECT_THROW(Tick(), FlashError);
  control->failing.clear();
  EXPECT_NO_THROW(Tick());
  EXPECT_GE(State().HighestFrame, 0);
  EXPECT_EQ(host.closeCalls, 0);
}

}  // namespace
}  // namespace saver::testing
