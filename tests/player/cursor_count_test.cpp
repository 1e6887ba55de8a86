#include <gtest/gtest.h>

#include "player/player_fixture.h"

namespace saver::testing {
namespace {

struct CursorCase {
  const char* name;
  bool showCursor;
  bool emptyList;
  bool flashMissing;
  int refusedAttempts;  // before the accepted one, with ticks between
  int playingCount;     // the display count while the movie plays
};

void PrintTo(const CursorCase& c, std::ostream* os) {
  *os << c.name;
}

// However the player runs and ends, it hides the cursor once at most while playing and leaves
// it visible (count 0) for the closing message and after.
class CursorCount : public PlayerFixture, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorCount, StaysBalancedAndEndsVisible) {
  const CursorCase& c = GetParam();
  setting.ShowCursorOption = c.showCursor;
  setting.NagText = "Bye";
  if (!c.emptyList) setting.FlashList = {"a.swf"};
  host.createFails = c.flashMissing;
  Script("a.swf", std::vector<int32_t>(200, 0), 1000);
  registry.SetDword("Control Panel\\desktop", "ScreenSaveUsePassword", 1);
  system.libraries = {"C:\\WINDOWS\\SYSTEM\\PASSWORD.CPL"};
  int countAtMessage = 99;
  host.whileMessageBoxOpen = [&] {
    if (host.messageBoxes.back().caption == "Information") countAtMessage = system.cursorCount;
  };

  Start();
  Tick(c.flashMissing ? 1 : 50);  // five seconds, or the tick that closes for a missing control
  if (!c.flashMissing) {
    EXPECT_EQ(system.cursorCount, c.playingCount);
  }
  for (int i = 0; i <= c.refusedAttempts && host.closeCalls == 0; ++i) {
    system.passwordAccepted = i == c.refusedAttempts;
    bool handled = false;
    Form().ApplicationEvents1Message(TMessage{WM_KEYDOWN, 'K', 0}, handled);
    if (host.closeCalls == 0) {
      Tick(20);
      EXPECT_EQ(system.cursorCount, c.playingCount) << "after refused attempt " << i;
    }
  }
  EXPECT_EQ(host.closeCalls, 1);
  EXPECT_EQ(countAtMessage, 0);
  EXPECT_EQ(system.cursorCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CursorCount,
    ::testing::Values(CursorCase{"Default", false, false, false, 0, -1},
                      CursorCase{"RefusedPasswords", false, false, false, 3, -1},
                      CursorCase{"ShowCursor", true, false, false, 2, 0},
                      CursorCase{"NothingToPlay", false, true, false, 1, 0},
                      CursorCase{"FlashMissing", false, false, true, 0, 0}),
    [](const ::testing::TestParamInfo<CursorCase>& info) { return info.param.name; });

}  // namespace
}  // namespace saver::testing
