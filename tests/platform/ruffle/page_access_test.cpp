#include "platform/ruffle/page_access.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ruffle/page_files.h"

namespace saver::ruffle {
namespace {

using Kind = PageRequest::Kind;

const std::string kOrigin = "flashsaver://player/";

// Each byte as the character of the same number: enough to name any entry here.
std::u16string Latin1(const std::string& text) {
  std::u16string result;
  for (unsigned char c : text) result.push_back(c);
  return result;
}

PageAccess Access(std::vector<std::string> flashList) {
  return PageAccess(kOrigin, std::move(flashList), &Latin1);
}

TEST(PageAccess, ServesThePageRuffleAndTheCurrentMovieOnly) {
  PageAccess access = Access({"/movies/a.swf"});
  access.SetCurrentMovie(12);
  const std::string& origin = kOrigin;
  struct Case {
    std::string uri;
    Kind kind;
    const char* name;
  } cases[] = {
      {origin + "index.html", Kind::PageFile, "page/index.html"},
      {origin + "index.html?x=1#top", Kind::PageFile, "page/index.html"},
      {origin + "page/player.js", Kind::PageFile, "page/player.js"},
      {origin + "ruffle/ruffle.js", Kind::RuffleFile, "ruffle.js"},
      {origin + "ruffle/core.ruffle.1a2b.wasm", Kind::RuffleFile, "core.ruffle.1a2b.wasm"},
      {origin + "movie/12.swf", Kind::Movie, ""},
      {origin + "movie/12.swf?again", Kind::Movie, ""},
      // the movie before, the next one, or another name
      {origin + "movie/11.swf", Kind::Refused, ""},
      {origin + "movie/13.swf", Kind::Refused, ""},
      {origin + "movie/012.swf", Kind::Refused, ""},
      {origin + "movie/a.swf", Kind::Refused, ""},
      // odd paths, climbing out, encoded characters
      {origin + "ruffle/../index.html", Kind::Refused, ""},
      {origin + "ruffle/%2e%2e/etc/passwd", Kind::Refused, ""},
      {origin + "ruffle/sub/ruffle.js", Kind::Refused, ""},
      {origin + "ruffle/.hidden.js", Kind::Refused, ""},
      {origin + "ruffle/package.json", Kind::Refused, ""},
      {origin + "ruffle/", Kind::Refused, ""},
      {origin + "page/../index.html", Kind::Refused, ""},
      {origin + "page/missing.js", Kind::Refused, ""},
      {origin + "page%2Fplayer.js", Kind::Refused, ""},
      {origin + "/index.html", Kind::Refused, ""},
      {origin + "file:///etc/passwd", Kind::Refused, ""},
      {origin, Kind::Refused, ""},
      {"flashsaver://other/index.html", Kind::Refused, ""},
      {"flashsaver://player", Kind::Refused, ""},
      {"FLASHSAVER://player/index.html", Kind::Refused, ""},
      {"file:///movies/a.swf", Kind::Refused, ""},
      {"", Kind::Refused, ""},
      // over-long requests
      {origin + "ruffle/" + std::string(250, 'a') + ".js", Kind::Refused, ""},
      {origin + "index.html?" + std::string(300, 'q'), Kind::Refused, ""},
  };
  for (const Case& c : cases) {
    const PageRequest request = access.Classify(c.uri);
    EXPECT_EQ(request.kind, c.kind) << c.uri;
    EXPECT_EQ(request.name, c.name) << c.uri;
  }
}

TEST(PageAccess, NoMovieBeforeTheFirstAndNoneAfterItStops) {
  PageAccess access = Access({"/movies/a.swf"});
  EXPECT_EQ(access.Classify("flashsaver://player/movie/0.swf").kind, Kind::Refused);
  access.SetCurrentMovie(1);
  EXPECT_EQ(access.Classify("flashsaver://player/movie/1.swf").kind, Kind::Movie);
  access.SetCurrentMovie(std::nullopt);
  EXPECT_EQ(access.Classify("flashsaver://player/movie/1.swf").kind, Kind::Refused);
}

TEST(PageAccess, OnlyListEntriesCanBeLoadedAndTheyAreReadByTheirBytes) {
  const std::string latin1 = "/movies/caf\xE9.swf";  // not UTF-8: a file name is bytes
  PageAccess access = Access({"/movies/a.swf", latin1, "http://example.org/b.swf"});
  EXPECT_EQ(access.PageAddress(), "flashsaver://player/index.html");
  EXPECT_EQ(access.EntryFor(u"/movies/a.swf"), "/movies/a.swf");
  EXPECT_EQ(access.EntryFor(Latin1(latin1)), latin1);
  EXPECT_EQ(access.EntryFor(u"http://example.org/b.swf"), "http://example.org/b.swf");
  for (const std::u16string& other :
       {std::u16string(), std::u16string(u"/movies/b.swf"), std::u16string(u"/movies/A.swf"),
        std::u16string(u"/movies/a.swf "), std::u16string(u"/etc/passwd")}) {
    EXPECT_FALSE(access.EntryFor(other));
  }
}

// A conversion that gives two entries one name (here one that drops every byte past ASCII)
// leaves that name to neither entry rather than to the first; an entry listed twice is still
// that entry.
TEST(PageAccess, ANameTwoEntriesGiveIsNoEntry) {
  const auto lossy = [](const std::string& text) {
    std::u16string result;
    for (unsigned char c : text) {
      if (c < 0x80) result.push_back(c);
    }
    return result;
  };
  const PageAccess access(kOrigin, {"caf\xE9.swf", "caf\xC3\xA9.swf", "a.swf", "a.swf"}, lossy);
  EXPECT_FALSE(access.EntryFor(u"caf.swf"));
  EXPECT_EQ(access.EntryFor(u"a.swf"), "a.swf");
}

TEST(PageFiles, ThePageAndItsScriptsAreBuiltIn) {
  const std::optional<std::string_view> page = PageFile("page/index.html");
  ASSERT_TRUE(page);
  for (const char* script : {"page/host.js", "page/start.js", "page/early_wasm.js",
                             "page/frames.js", "page/player.js"}) {
    const std::string name = std::string(script).substr(5);
    EXPECT_NE(page->find("src=\"page/" + name + "\""), std::string_view::npos) << script;
    EXPECT_TRUE(PageFile(script)) << script;
  }
  EXPECT_FALSE(PageFile("index.html"));
  EXPECT_FALSE(PageFile("page/"));
}

}  // namespace
}  // namespace saver::ruffle
