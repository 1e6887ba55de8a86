#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "preview/fake_preview_host.h"
#include "preview/preview_form.h"
#include "support/memory_file_system.h"

namespace saver::testing {
namespace {

class PreviewFormTest : public ::testing::Test {
 protected:
  TOtherPreviewForm& Make(int32_t parentWindow, const std::string& module = "C:\\S\\Sunset.scr",
                          TMakerInfo maker = {"Maker", "maker.example", "http://maker.example/"}) {
    startup.ParentWindow = parentWindow;
    form = std::make_unique<TOtherPreviewForm>(startup, setting, location, files, host, host,
                                               module, std::move(maker));
    return *form;
  }

  TStartupState startup;
  TSaverSetting setting;
  TLocation location;
  MemoryFileSystem files;
  FakePreviewHost host;
  std::unique_ptr<TOtherPreviewForm> form;
};

struct PlacementCase {
  const char* what;
  int32_t frameWidth;
  int32_t frameHeight;
  TRect parent;
};

TEST_F(PreviewFormTest, CoversTheParentWithTheFrameOutside) {
  const PlacementCase cases[] = {
      {"framed window", 8, 27, {0, 0, 160, 120}},
      {"parent away from the origin", 8, 27, {300, 200, 460, 320}},
      {"no frame drawn", 0, 0, {0, 0, 160, 120}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host.frameWidth = c.frameWidth;
    host.frameHeight = c.frameHeight;
    host.parentRect = c.parent;
    auto& f = Make(0x2A00017);
    f.FormCreate();
    EXPECT_EQ(f.Left, -c.frameWidth);
    EXPECT_EQ(f.Top, -c.frameHeight);
    EXPECT_EQ(f.Left + f.Width, 170);
    EXPECT_EQ(f.Top + f.Height, 130);
    EXPECT_EQ(host.rectsRead.back(), 0x2A00017);
    EXPECT_EQ(f.ParentWindow(), 0x2A00017);
  }
}

TEST_F(PreviewFormTest, WithoutParentIsAnOrdinaryWindow) {
  auto& f = Make(0);
  f.FormCreate();
  f.FormShow();
  EXPECT_EQ(f.ParentWindow(), 0);
  EXPECT_TRUE(host.rectsRead.empty());
  EXPECT_EQ(f.Left, 801);
  EXPECT_EQ(f.Top, 292);
  EXPECT_EQ(f.Width, 517);
  EXPECT_EQ(f.Height, 392);
  EXPECT_EQ(f.Caption, "OtherPreviewForm");
  EXPECT_EQ(f.Color, clBlack);
  EXPECT_EQ(f.Label1.Caption, "Sunset");
  EXPECT_TRUE(f.Label2.Visible);
  EXPECT_EQ(host.taskbarHides, 1);
}

TEST_F(PreviewFormTest, ShowsTheSaversName) {
  struct NameCase {
    const char* module;
    const char* otherFile;  // beside the program, or ""
    const char* shown;
  };
  const NameCase cases[] = {
      {"C:\\WINDOWS\\Sunset.scr", "", "Sunset"},
      {"C:\\WINDOWS\\SUNSET~1.SCR", "Sunset Beach.002", "Sunset Beach"},
      {"C:\\WINDOWS\\SUNSET~1.SCR", "Ocean.002", "SUNSET~1"},
      {"C:\\WINDOWS\\SUNSET~1.SCR", "", "SUNSET~1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.module) + " beside " + c.otherFile);
    files = MemoryFileSystem();
    files.AddFolder("C:\\WINDOWS");
    files.AddFile(c.module);
    if (*c.otherFile) files.AddFile(std::string("C:\\WINDOWS\\") + c.otherFile);
    auto& f = Make(0, c.module);
    f.FormShow();
    EXPECT_EQ(f.Label1.Caption, c.shown);
  }
}

TEST_F(PreviewFormTest, LinkShowsUnlessHiddenOrResold) {
  const struct {
    bool hide;
    bool resell;
    bool visible;
  } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
  for (const auto& c : cases) {
    setting.HideTavolyText = c.hide;
    setting.Resell = c.resell;
    auto& f = Make(0);
    f.FormShow();
    EXPECT_EQ(f.Label2.Visible, c.visible) << c.hide << c.resell;
  }
}

TEST_F(PreviewFormTest, LinkNamesAndOpensTheMaker) {
  auto& f = Make(0);
  EXPECT_EQ(f.Label2.Caption, "- Powered by maker.example");
  EXPECT_EQ(f.Label2.Hint, "Visit http://maker.example/");
  EXPECT_EQ(f.Label2.Font.Color, RGBColor(216, 216, 216));
  f.Label2Click();
  EXPECT_EQ(host.opened, std::vector<std::string>{"http://maker.example/"});

  auto& local = Make(0, "C:\\S\\Sunset.scr", {"M", "m", "file:///C:/evil.exe"});
  local.Label2Click();
  EXPECT_EQ(host.opened.size(), 1u) << "a maker address that is no web page opens nothing";
}

}  // namespace
}  // namespace saver::testing
