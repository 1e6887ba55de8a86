#include "platform/ruffle/movie_blame.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace saver::ruffle {
namespace {

TEST(MovieBlame, BlamesTheMovieThePageLastSpokeOf) {
  struct Case {
    const char* name;
    std::function<void(MovieBlame&)> before;
    std::optional<std::string> blamed;
    bool heldBack;
  } cases[] = {
      {"nothing heard: stuck starting", [](MovieBlame& b) { b.Asked("a.swf"); }, std::nullopt,
       false},
      {"the movie asked for",
       [](MovieBlame& b) {
         b.Asked("a.swf");
         b.Heard();
       },
       "a.swf", true},
      {"the one before, another asked for since",
       [](MovieBlame& b) {
         b.Asked("a.swf");
         b.Heard();
         b.Asked("b.swf");
       },
       "a.swf", false},
      {"nothing since the page's process ended",
       [](MovieBlame& b) {
         b.Asked("a.swf");
         b.Heard();
         b.PageEnded();
       },
       std::nullopt, false},
      {"the same movie asked for again and heard",
       [](MovieBlame& b) {
         b.Asked("a.swf");
         b.Heard();
         b.Asked("b.swf");
         b.Asked("a.swf");
         b.Heard();
       },
       "a.swf", true},
  };
  for (const Case& c : cases) {
    MovieBlame blame;
    c.before(blame);
    EXPECT_FALSE(blame.HeldBack()) << c.name;
    EXPECT_EQ(blame.PageStuck(), c.blamed) << c.name;
    EXPECT_EQ(blame.HeldBack(), c.heldBack) << c.name;
  }
}

TEST(MovieBlame, HoldsBackTheStuckMovieUntilAskedForAgain) {
  MovieBlame blame;
  blame.Asked("a.swf");
  blame.Heard();
  ASSERT_EQ(blame.PageStuck(), "a.swf");
  blame.PageEnded();  // the page comes back in a fresh process
  EXPECT_TRUE(blame.HeldBack());
  blame.Asked("a.swf");  // round again, or rewound
  EXPECT_FALSE(blame.HeldBack());
}

TEST(StuckReason, TellsThePatienceInSeconds) {
  EXPECT_EQ(StuckReason(std::chrono::seconds(5)), "it kept the player from answering for 5 s");
  EXPECT_EQ(StuckReason(std::chrono::seconds(20)), "it kept the player from answering for 20 s");
}

}  // namespace
}  // namespace saver::ruffle
