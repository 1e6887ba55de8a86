#include "platform/ruffle/page_patience.h"

namespace saver::ruffle {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

void PagePatience::Reset() {
  askedAt_.reset();
  MovieStarting();
}

void PagePatience::MovieStarting() {
  showingSince_.reset();
  showing_ = false;
}

void PagePatience::MovieShowing(Clock::time_point now) {
  if (!showingSince_) showingSince_ = now;
}

bool PagePatience::Ask(Clock::time_point now) {
  if (askedAt_) return false;
  askedAt_ = now;
  questionPatience_ = showing_ ? limits_.showing : limits_.starting;
  return true;
}

milliseconds PagePatience::Answered(Clock::time_point now) {
  if (!askedAt_) return milliseconds(0);
  const Clock::time_point asked = *askedAt_;
  askedAt_.reset();
  if (showingSince_ && asked >= *showingSince_) showing_ = true;
  return duration_cast<milliseconds>(now - asked);
}

std::optional<milliseconds> PagePatience::Overdue(Clock::time_point now) const {
  if (!askedAt_ || now - *askedAt_ < questionPatience_) return std::nullopt;
  return questionPatience_;
}

}  // namespace saver::ruffle
