#include "platform/ruffle/page_patience.h"

#include <gtest/gtest.h>

#include <vector>

namespace saver::ruffle {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

PagePatience::Clock::time_point At(int second) {
  return PagePatience::Clock::time_point{} + seconds(100 + second);
}

enum class Do { Ask, Answer, Starting, Showing, Reset, Check };
struct Step {
  int at;  // s
  Do what;
  int stuckAfter = 0;  // Check: the patience it is stuck with (s), 0 for not stuck
};

void RunSteps(const char* name, const std::vector<Step>& steps) {
  PagePatience patience;
  for (const Step& step : steps) {
    const auto now = At(step.at);
    switch (step.what) {
      case Do::Ask:
        EXPECT_TRUE(patience.Ask(now)) << name << " at " << step.at;
        break;
      case Do::Answer:
        patience.Answered(now);
        break;
      case Do::Starting:
        patience.MovieStarting();
        break;
      case Do::Showing:
        patience.MovieShowing(now);
        break;
      case Do::Reset:
        patience.Reset();
        break;
      case Do::Check: {
        const std::optional<milliseconds> overdue = patience.Overdue(now);
        if (step.stuckAfter == 0) {
          EXPECT_FALSE(overdue) << name << " at " << step.at;
        } else {
          EXPECT_EQ(overdue, std::optional<milliseconds>(seconds(step.stuckAfter)))
              << name << " at " << step.at;
        }
        break;
      }
    }
  }
}

TEST(PagePatience, IsShortOnlyOnceThePageAnsweredAfterTheMovieShowed) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"starting: 20 s", {{0, Do::Ask}, {19, Do::Check}, {20, Do::Check, 20}, {60, Do::Check, 20}}},
      {"answered in time",
       {{0, Do::Ask}, {19, Do::Answer}, {30, Do::Check}, {30, Do::Ask}, {49, Do::Check}}},
      {"showing, not answered since: still 20 s",
       {{0, Do::Ask},
        {0, Do::Answer},
        {1, Do::Showing},
        {1, Do::Ask},
        {6, Do::Check},
        {21, Do::Check, 20}}},
      {"answered after showing: 5 s",
       {{0, Do::Showing},
        {1, Do::Ask},
        {1, Do::Answer},
        {2, Do::Ask},
        {6, Do::Check},
        {7, Do::Check, 5}}},
      {"an answer to a question asked before the frame does not count",
       {{0, Do::Ask},
        {1, Do::Showing},
        {2, Do::Answer},
        {3, Do::Ask},
        {8, Do::Check},
        {23, Do::Check, 20}}},
      {"the next movie sent: the question asked before keeps its 5 s",
       {{0, Do::Showing},
        {1, Do::Ask},
        {1, Do::Answer},
        {2, Do::Ask},
        {3, Do::Starting},
        {7, Do::Check, 5}}},
      {"the next movie sent: questions asked after it wait 20 s",
       {{0, Do::Showing},
        {1, Do::Ask},
        {1, Do::Answer},
        {2, Do::Starting},
        {2, Do::Ask},
        {7, Do::Check},
        {22, Do::Check, 20}}},
      {"frames of the next movie: 5 s again once answered",
       {{0, Do::Showing},
        {1, Do::Ask},
        {1, Do::Answer},
        {2, Do::Starting},
        {3, Do::Showing},
        {4, Do::Ask},
        {4, Do::Answer},
        {5, Do::Ask},
        {10, Do::Check, 5}}},
      {"a page loaded again: nothing waits, and 20 s",
       {{0, Do::Showing},
        {1, Do::Ask},
        {1, Do::Answer},
        {2, Do::Ask},
        {3, Do::Reset},
        {30, Do::Check},
        {30, Do::Ask},
        {49, Do::Check},
        {50, Do::Check, 20}}},
  };
  for (const Case& c : cases) RunSteps(c.name, c.steps);
}

TEST(PagePatience, AsksOneQuestionAtATime) {
  PagePatience patience;
  EXPECT_TRUE(patience.Ask(At(0)));
  EXPECT_FALSE(patience.Ask(At(1)));
  EXPECT_FALSE(patience.Ask(At(2)));
  // The wait counts from the question asked, not from the later tries.
  EXPECT_EQ(patience.Answered(At(3)), seconds(3));
  EXPECT_TRUE(patience.Ask(At(4)));
}

TEST(PagePatience, AnAnswerWithNoQuestionChangesNothing) {
  PagePatience patience;
  patience.MovieShowing(At(0));
  EXPECT_EQ(patience.Answered(At(1)), milliseconds(0));
  ASSERT_TRUE(patience.Ask(At(2)));
  EXPECT_EQ(patience.Overdue(At(22)), std::optional<milliseconds>(seconds(20)));
}

TEST(PagePatience, TakesItsLimits) {
  PagePatience patience({milliseconds(3000), milliseconds(1500)});
  patience.MovieShowing(At(0));
  ASSERT_TRUE(patience.Ask(At(0)));
  EXPECT_FALSE(patience.Overdue(At(2)));
  patience.Answered(At(2));
  ASSERT_TRUE(patience.Ask(At(3)));
  EXPECT_EQ(patience.Overdue(At(5)), std::optional<milliseconds>(milliseconds(1500)));
}

}  // namespace
}  // namespace saver::ruffle
