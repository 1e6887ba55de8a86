#include "platform/linux/register/desktop_entry.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <string>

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

// The desktops read an entry with GLib and run its Exec as GLib splits it: every path an entry
// can hold comes back whole; one that is not UTF-8 cannot be held at all.
TEST(DesktopEntry, GLibReadsTheSaverBackFromTheEntry) {
  const std::string paths[] = {"/home/u/savers/Ocean", "/home/u/mes économiseurs/Mer",
                               "/home/u/it's \"$HOME\"/`x`\\y", "/home/u/100%/a\tb"};
  for (const std::string& path : paths) {
    ASSERT_TRUE(DesktopEntryCanHold(path)) << path;
    const std::string text = DesktopEntryText("Ocean", path);
    GKeyFile* file = g_key_file_new();
    ASSERT_TRUE(
        g_key_file_load_from_data(file, text.c_str(), text.size(), G_KEY_FILE_NONE, nullptr))
        << text;
    gchar* tryExec = g_key_file_get_string(file, "Desktop Entry", "TryExec", nullptr);
    gchar* exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr);
    ASSERT_NE(tryExec, nullptr) << path;
    ASSERT_NE(exec, nullptr) << path;
    EXPECT_EQ(std::string(tryExec), path);
    std::string command = exec;  // the only field code an entry of ours holds is "%%"
    for (size_t at = command.find("%%"); at != std::string::npos; at = command.find("%%", at + 1)) {
      command.erase(at, 1);
    }
    gchar** argv = nullptr;
    ASSERT_TRUE(g_shell_parse_argv(command.c_str(), nullptr, &argv, nullptr)) << command;
    EXPECT_EQ(g_strv_length(argv), 2u);
    EXPECT_EQ(std::string(argv[0]), path);
    EXPECT_EQ(std::string(argv[1]), "--root");
    g_strfreev(argv);
    g_free(exec);
    g_free(tryExec);
    g_key_file_free(file);
  }
  EXPECT_FALSE(
      DesktopEntryCanHold("/home/u/\xe9"
                          "conomiseurs/Mer"));  // Latin-1
  EXPECT_FALSE(DesktopEntryCanHold("/home/u/\xc3/Mer"));
}

}  // namespace
}  // namespace saver::linux_platform
