#pragma once

#include <chrono>
#include <optional>

namespace saver::ruffle {

// How long the player page may leave a trivial question unanswered before its web process is
// taken for stuck (a movie that never yields). The host asks once a second and tells this of
// each question, each answer and the movie's progress; the clock is the host's.
//
// Starting Ruffle or a movie keeps the process busy for seconds (far more on a loaded
// machine), so the short patience applies only once the page has answered a question asked
// after the movie showed a frame. A question keeps the patience of the moment it was asked:
// a page stuck on a movie that showed stays stuck when the next movie is sent to it.
class PagePatience {
 public:
  using Clock = std::chrono::steady_clock;
  struct Limits {
    std::chrono::milliseconds starting;  // until the movie shows
    std::chrono::milliseconds showing;   // once it shows
  };
  static constexpr Limits kStuckAfter{std::chrono::seconds(20), std::chrono::seconds(5)};

  explicit PagePatience(Limits limits = kStuckAfter) : limits_(limits) {}

  // The page is (re)loaded or no longer watched: no question waits, and a movie starts.
  void Reset();
  // A movie is being sent to the page: the starting patience applies again.
  void MovieStarting();
  // The movie showed a frame.
  void MovieShowing(Clock::time_point now);

  // True when a question is to be asked now, none waiting for its answer; it counts as asked.
  bool Ask(Clock::time_point now);
  // The question waiting was answered; how long it took.
  std::chrono::milliseconds Answered(Clock::time_point now);
  // The patience of the question waiting once it has waited that long: the page is stuck.
  std::optional<std::chrono::milliseconds> Overdue(Clock::time_point now) const;

 private:
  Limits limits_;
  std::optional<Clock::time_point> showingSince_;  // when the movie showed a frame
  bool showing_ = false;                           // and the page has answered since
  std::optional<Clock::time_point> askedAt_;       // the question waiting
  std::chrono::milliseconds questionPatience_{0};  // as it was when that question was asked
};

}  // namespace saver::ruffle
