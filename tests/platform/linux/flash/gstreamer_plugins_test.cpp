// The folder of plugins GStreamer is shown in the web process.
#include "platform/linux/flash/gstreamer_plugins.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace saver::linux_platform {
namespace {

namespace fs = std::filesystem;
using saver::testing::TempFolder;

TEST(PlayerPlugins, LinksTheInstalledPlayerPluginsAndNothingElse) {
  TempFolder temp;
  for (const char* name : {"libgstcoreelements.so", "libgstpulseaudio.so", "libgstvpx.so"}) {
    temp.Write("system/" + std::string(name), "plugin");
  }
  const std::string own = temp.Path("own");
  ASSERT_TRUE(LinkPlayerPlugins(temp.Path("system"), own));
  EXPECT_EQ(fs::read_symlink(own + "/libgstcoreelements.so"),
            temp.Path("system/libgstcoreelements.so"));
  EXPECT_TRUE(fs::is_symlink(own + "/libgstpulseaudio.so"));
  EXPECT_FALSE(fs::exists(own + "/libgstvpx.so"));
  EXPECT_FALSE(fs::exists(own + "/libgstalsa.so"));
}

// A later run follows what is installed then: a removed plugin's link goes, a moved one's
// link points to its new place, and a link an earlier version made for a plugin no longer
// shown (JACK's) goes too.
TEST(PlayerPlugins, ALaterRunFollowsTheInstalledPlugins) {
  TempFolder temp;
  temp.Write("old/libgstcoreelements.so", "plugin");
  temp.Write("old/libgstalsa.so", "plugin");
  temp.Write("old/libgstjack.so", "plugin");
  const std::string own = temp.Path("own");
  ASSERT_TRUE(LinkPlayerPlugins(temp.Path("old"), own));
  EXPECT_TRUE(fs::is_symlink(own + "/libgstalsa.so"));
  EXPECT_FALSE(fs::exists(own + "/libgstjack.so"));
  fs::create_symlink(temp.Path("old/libgstjack.so"), own + "/libgstjack.so");
  temp.Write("new/libgstcoreelements.so", "plugin");
  ASSERT_TRUE(LinkPlayerPlugins(temp.Path("new"), own));
  EXPECT_EQ(fs::read_symlink(own + "/libgstcoreelements.so"),
            temp.Path("new/libgstcoreelements.so"));
  EXPECT_FALSE(fs::is_symlink(own + "/libgstalsa.so"));
  EXPECT_FALSE(fs::is_symlink(own + "/libgstjack.so"));
}

// Without GStreamer's core elements no sound could play: the caller leaves GStreamer as it is.
TEST(PlayerPlugins, FailsWithoutTheCoreElementsOrAFolderToLinkIn) {
  TempFolder temp;
  temp.Write("system/libgstpulseaudio.so", "plugin");
  EXPECT_FALSE(LinkPlayerPlugins(temp.Path("system"), temp.Path("own")));
  temp.Write("full/libgstcoreelements.so", "plugin");
  temp.Write("file", "not a folder");
  EXPECT_FALSE(LinkPlayerPlugins(temp.Path("full"), temp.Path("file/own")));
}

}  // namespace
}  // namespace saver::linux_platform
