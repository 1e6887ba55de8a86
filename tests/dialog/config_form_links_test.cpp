/*
 * Checks the author, website and mail lines of the settings dialog: what each label shows, its
 * hint, whether the author becomes a mail link, and what a click asks the host to open. Each table
 * row resets the host, so the opened list holds only that row's clicks.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialog/config_form_fixture.h"

namespace saver::testing {
namespace {

const std::string kLongSite = "http://example.com/" + std::string(89, 'p');  // 108 characters

// One row per Website/ScrEmail pair, with the expected label texts, the targets a click opens and
// the author label's top.
struct LinkCase {
  std::string website;
  std::string email;
  std::string webText;  // what WebsiteLabel shows
  std::string webHint;
  std::string webOpens;  // "" when a click opens nothing
  bool authorIsLink;
  std::string authorOpens;
  int32_t authorTop;
};

TEST_F(ConfigFormTest, WebsiteAndMailLines) {
  const LinkCase cases[] = {
      {"http://example.com", "me@example.com", "example.com", "http://example.com",
       "http://example.com", true, "mailto:me@example.com", 48},
      {"www.example.com", "", "www.example.com", "www.example.com", "http://www.example.com", false,
       "", 48},
      {"HTTP://Example.com/Home", "", "Example.com/Home", "HTTP://Example.com/Home",
       "HTTP://Example.com/Home", false, "", 48},
      {"https://example.com", "", "https://example.com", "https://example.com",
       "https://example.com", false, "", 48},
      {"", "me@example.com", "me@example.com", "mailto:me@example.com", "mailto:me@example.com",
       false, "", 48},
      {"", "", "", "", "", false, "", 63},
      {kLongSite, "", kLongSite.substr(7, 100), kLongSite, kLongSite, false, "", 48},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("Website=" + c.website + " ScrEmail=" + c.email);
    host = FakeDialogHost();
    Show("Author=Jo\r\nWebsite=" + c.website + "\r\nScrEmail=" + c.email);
    auto& f = *form;
    EXPECT_EQ(f.AuthorLabel.Caption, "Jo");
    EXPECT_EQ(f.WebsiteLabel.Caption, c.webText);
    EXPECT_EQ(f.WebsiteLabel.Hint, c.webHint);
    EXPECT_EQ(f.AuthorLabel.IsLink, c.authorIsLink);
    EXPECT_EQ(f.AuthorLabel.Top, c.authorTop);

    f.Click(f.WebsiteLabel);
    f.Click(f.AuthorLabel);
    std::vector<std::string> expected;
    // A row with nothing to open expects no call at all.
    if (!c.webOpens.empty()) expected.push_back(c.webOpens);
    if (!c.authorOpens.empty()) expected.push_back(c.authorOpens);
    EXPECT_EQ(host.opened, expected);
  }
}

TEST_F(ConfigFormTest, AuthorMailLinkLooksLikeTheWebLink) {
  Show("Author=Jo\r\nWebsite=http://example.com\r\nScrEmail=me@example.com");
  const auto& f = *form;
  EXPECT_EQ(f.AuthorLabel.Font.Height, 12);
  EXPECT_TRUE(f.AuthorLabel.Font.Underline);
  EXPECT_EQ(f.AuthorLabel.Font.Color, RGBColor(55, 55, 255));
  EXPECT_EQ(f.AuthorLabel.Cursor, TCursor::HandPoint);
  EXPECT_EQ(f.AuthorLabel.Hint, "mailto:me@example.com");
}

// These websites and addresses still show as text on the website line, but clicking it opens
// nothing.
TEST_F(ConfigFormTest, UnsafeTargetsShowButOpenNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Windows\\System32\\calc.exe", ""},
      {"file:///etc/passwd", ""},
      {"\\\\server\\share\\run.exe", ""},
      {"/usr/bin/xterm", ""},
      {"", "me@example.com?attach=C:\\secret.txt"},
      {"", "me@example.com&cc=x@y.z"},
      {"", "me@example.com --help"},
  };
  for (const auto& [website, email] : cases) {
    SCOPED_TRACE(std::string(website) + "|" + email);
    host = FakeDialogHost();
    Show(std::string("Website=") + website + "\r\nScrEmail=" + email);
    const std::string shown = *website ? website : email;
    EXPECT_EQ(form->WebsiteLabel.Caption, shown);
    form->Click(form->WebsiteLabel);
    EXPECT_TRUE(host.opened.empty());
  }
}

TEST_F(ConfigFormTest, MakerLinkOpensTheMakersAddress) {
  Show();
  // The maker link opens the address from the fixture's TMakerInfo, not the settings file's
  // Website.
  form->Click(form->_TextWebsite);
  EXPECT_EQ(host.opened, std::vector<std::string>{"http://www.maker.example/"});
}

}  // namespace
}  // namespace saver::testing
