#include <gtest/gtest.h>

#include "player/player_fixture.h"

namespace saver::testing {
namespace {

// Inside a screen-saver daemon's window the daemon owns input, the pointer, locking and the
// end of the run; the playlist and its settings are the player's as ever.
class DaemonWindow : public PlayerFixture {
 protected:
  DaemonWindow() {
    host.insideDaemonWindow = true;
    setting.FlashList = {"a.swf", "b.swf"};
    setting.MouseMove = true;
    setting.NagText = "Bye";
    Script("a.swf", {0, 1, 2, 3}, 3);
  }
};

TEST_F(DaemonWindow, InputMakesNoExitAttemptAndIsNotDropped) {
  registry.SetDword("Control Panel\\desktop", "ScreenSaveUsePassword", 1);
  Start();
  const TMessage messages[] = {{WM_KEYDOWN, VK_ESCAPE, 0},
                               {WM_LBUTTONDOWN, 0, 0},
                               {WM_RBUTTONDOWN, 0, 0},
                               {WM_SYSCOMMAND, SC_SCREENSAVE, 0},
                               {WM_MOUSEMOVE, 0, 0}};
  for (int round = 0; round < 10; ++round) {
    for (const TMessage& message : messages) {
      bool handled = false;
      Form().ApplicationEvents1Message(message, handled);
      EXPECT_FALSE(handled) << message.Message;
    }
  }
  EXPECT_EQ(host.closeCalls, 0);
  EXPECT_EQ(system.cursorShows, 0);
  EXPECT_TRUE(system.verifyOwners.empty());
}

TEST_F(DaemonWindow, PlayingLeavesThePointerAndTheRunningFlagAlone) {
  Start();
  EXPECT_EQ(TicksUntilNextMovie(), 4);  // the playlist advances as ever
  Tick(20);
  EXPECT_EQ(system.cursorShows + system.cursorHides, 0);
  EXPECT_EQ(system.saverRunningCalls, 0);
}

TEST_F(DaemonWindow, ClosingRestoresTheSoundOnlyAndShowsNoMessage) {
  setting.FlashMute = true;
  system.volume = 0x0102'0304u;
  bool released = false;
  control->released = &released;
  Start();
  Tick(3);
  host.Close();
  EXPECT_EQ(*system.volume, 0x0102'0304u);
  EXPECT_TRUE(released);
  EXPECT_FALSE(host.visible);
  EXPECT_TRUE(host.messageBoxes.empty());
  EXPECT_EQ(system.cursorShows + system.cursorHides, 0);
  EXPECT_EQ(system.saverRunningCalls, 0);
}

}  // namespace
}  // namespace saver::testing
