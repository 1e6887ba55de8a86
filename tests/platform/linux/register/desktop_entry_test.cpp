#include "platform/linux/register/desktop_entry.h"

#include <gtest/gtest.h>

namespace saver::linux_platform {
namespace {

TEST(DesktopEntry, RunsTheSaverOnTheDaemonsWindow) {
  EXPECT_EQ(DesktopEntryText("Ocean", "/home/u/savers/Ocean"),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Ocean\n"
            "Comment=Flash screen saver\n"
            "TryExec=/home/u/savers/Ocean\n"
            "Exec=/home/u/savers/Ocean --root\n"
            "Categories=Screensaver;\n"
            "OnlyShowIn=MATE;XFCE;\n");
}

TEST(DesktopEntry, FileNameIsOnePerSaverPath) {
  const std::string ocean = DesktopEntryFileName("Ocean", "/home/u/savers/Ocean");
  EXPECT_EQ(ocean, DesktopEntryFileName("Ocean", "/home/u/savers/Ocean"));
  EXPECT_NE(ocean, DesktopEntryFileName("Ocean", "/home/u/other/Ocean"));
  EXPECT_EQ(ocean.substr(0, 17), "flashsaver-Ocean-");
  EXPECT_EQ(ocean.size(), 17 + 8 + 8u);
  EXPECT_EQ(DesktopEntryFileName("Deep Sea.2", "/s/Deep Sea.2").substr(0, 22),
            "flashsaver-Deep_Sea_2-");
}

TEST(DesktopEntry, ExecArgumentsAreQuotedAndEscapedByTheRules) {
  const struct {
    const char* argument;
    const char* expected;
  } cases[] = {
      {"/home/u/savers/Ocean", "/home/u/savers/Ocean"},
      {"/home/u/my savers/Ocean", "\"/home/u/my savers/Ocean\""},
      {"/home/u/$HOME/`x`", "\"/home/u/\\\\$HOME/\\\\`x\\\\`\""},
      {"/home/u/say \"hi\"", "\"/home/u/say \\\\\"hi\\\\\"\""},
      {"/home/u/a\\b", "\"/home/u/a\\\\\\\\b\""},
      {"/home/u/100%", "/home/u/100%%"},
  };
  for (const auto& c : cases) EXPECT_EQ(DesktopExecArgument(c.argument), c.expected) << c.argument;
}

}  // namespace
}  // namespace saver::linux_platform
