#include <gtest/gtest.h>

#include "player/player_fixture.h"

namespace saver::testing {
namespace {

TEST(ExpandNagText, TurnsEachPairOfDollarsIntoALineBreak) {
  EXPECT_EQ(ExpandNagText("Thank you$$for watching"), "Thank you\r\nfor watching");
  EXPECT_EQ(ExpandNagText("a$$$b"), "a\r\n$b");
  EXPECT_EQ(ExpandNagText("$$$$"), "\r\n\r\n");
  EXPECT_EQ(ExpandNagText("$ alone$"), "$ alone$");
  EXPECT_EQ(ExpandNagText(""), "");
}

class CloseSequence : public PlayerFixture {
 protected:
  CallJournal journal;
  bool released = false;
  CloseSequence() {
    setting.FlashList = {"a.swf"};
    control->released = &released;
  }
  void Record() {
    system.journal = &journal;
    host.journal = &journal;
    control->journal = &journal;
  }
};

TEST_F(CloseSequence, UndoesThePlayersChangesInOrderThenShowsTheMessage) {
  setting.FlashMute = true;
  setting.NagText = "Bye$$now";
  system.volume = 0x0102'0304u;
  Start();
  Tick(3);
  EXPECT_EQ(*system.volume, 0u);
  Record();

  host.Close();
  EXPECT_EQ(journal.entries,
            (std::vector<std::string>{
                "Host.Close", "System.WaveOutSetVolume", "System.SaverStopped", "System.ShowCursor",
                "Host.Timer1Off", "Flash.Release", "Host.Hide", "Host.MessageBox Information"}));
  EXPECT_EQ(*system.volume, 0x0102'0304u);
  EXPECT_FALSE(system.saverRunning);
  EXPECT_EQ(system.cursorCount, 0);  // hidden once by the ticks, shown once by the close
  EXPECT_FALSE(State().PlaybackStarted);
  EXPECT_EQ(Form().FlashControl(), nullptr);
  EXPECT_TRUE(released);

  ASSERT_EQ(host.messageBoxes.size(), 1u);
  const MessageBoxCall& box = host.messageBoxes[0];
  EXPECT_EQ(box.text, "Bye\r\nnow");
  EXPECT_EQ(box.caption, "Information");
  EXPECT_EQ(box.buttons, MessageBoxButtons::Ok);
  EXPECT_EQ(box.icon, MessageBoxIcon::Information);
}

TEST_F(CloseSequence, LeavesTheSoundAloneAndShowsNothingByDefault) {
  Start();
  host.Close();
  EXPECT_TRUE(system.volumeWrites.empty());
  EXPECT_TRUE(host.messageBoxes.empty());
  EXPECT_TRUE(released);
  EXPECT_FALSE(host.visible);
}

TEST_F(CloseSequence, ClosingBeforeAnyControlExistsIsFine) {
  setting.FlashList.clear();
  Show();
  Tick(3);
  EXPECT_NO_THROW(host.Close());
  EXPECT_FALSE(system.saverRunning);
  EXPECT_EQ(system.cursorShows + system.cursorHides, 0);  // nothing hid it
}

TEST_F(CloseSequence, KeysAnsweringTheClosingMessageAreNoExitEvents) {
  setting.NagText = "Bye";
  Start();
  host.whileMessageBoxOpen = [this] {
    bool handled = false;
    Form().ApplicationEvents1Message(TMessage{WM_KEYDOWN, VK_ESCAPE, 0}, handled);
    Form().ApplicationEvents1Message(TMessage{WM_LBUTTONDOWN, 0, 0}, handled);
    EXPECT_FALSE(handled);
  };
  bool handled = false;
  Form().ApplicationEvents1Message(TMessage{WM_KEYDOWN, 'K', 0}, handled);
  EXPECT_EQ(host.closeCalls, 1);
  EXPECT_EQ(host.messageBoxes.size(), 1u);
}

}  // namespace
}  // namespace saver::testing
