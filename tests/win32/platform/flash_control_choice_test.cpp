#include "platform/win32/flash/flash_control_choice.h"

#include <gtest/gtest.h>

namespace saver::win32_platform {
namespace {

TEST(FlashPlayerVersionTest, TheBlockIsInTheBuildsFromMay2020ToTheLast) {
  struct Case {
    FileVersion version;
    bool blocked;
  };
  const Case cases[] = {
      {{32, 0, 0, 465}, true},   // the last build, December 2020
      {{32, 0, 0, 371}, true},   // May 2020, the first with the block
      {{32, 0, 0, 387}, true},   // Windows 10's own in 2020
      {{32, 0, 0, 363}, false},  // April 2020
      {{32, 0, 0, 330}, false},  {{11, 9, 900, 170}, false},
      {{10, 3, 183, 90}, false}, {{33, 0, 0, 0}, false},  // no such build from Adobe
      {{34, 0, 0, 118}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CarriesEndOfLifeBlock(c.version), c.blocked)
        << c.version.major << "." << c.version.minor << "." << c.version.build << "."
        << c.version.revision;
  }
}

TEST(FlashControlChoiceTest, TheFlashControlFirstWhereItPlaysThenRuffle) {
  using Kinds = std::vector<FlashControlKind>;
  const auto ole = FlashControlKind::Ole;
  const auto ruffle = FlashControlKind::Ruffle;
  struct Case {
    FlashPlayers players;
    Kinds controls;
  };
  const Case cases[] = {
      {{RegisteredFlash::Plays, true, true}, Kinds{ole, ruffle}},
      {{RegisteredFlash::Plays, false, true}, Kinds{ole}},
      {{RegisteredFlash::Plays, true, false}, Kinds{ole}},
      {{RegisteredFlash::Blocked, true, true}, Kinds{ruffle}},
      {{RegisteredFlash::Blocked, false, true}, Kinds{}},
      {{RegisteredFlash::None, true, true}, Kinds{ruffle}},
      {{RegisteredFlash::None, true, false}, Kinds{}},
      {{RegisteredFlash::None, false, false}, Kinds{}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FlashControlsToTry(c.players), c.controls)
        << static_cast<int>(c.players.flash) << c.players.webViewRuntime << c.players.ruffleFiles;
  }
}

}  // namespace
}  // namespace saver::win32_platform
