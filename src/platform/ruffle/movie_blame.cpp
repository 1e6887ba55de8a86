#include "platform/ruffle/movie_blame.h"

#include <utility>

namespace saver::ruffle {

void MovieBlame::Asked(std::string entry) {
  asked_ = std::move(entry);
  heardAsked_ = false;
  heldBack_ = false;
}

void MovieBlame::Heard() {
  heard_ = asked_;
  heardAsked_ = true;
}

void MovieBlame::PageEnded() {
  heard_.reset();
  heardAsked_ = false;
}

std::optional<std::string> MovieBlame::PageStuck() {
  if (heardAsked_) heldBack_ = true;
  return heard_;
}

std::string StuckReason(std::chrono::milliseconds waited) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(waited);
  return "it kept the player from answering for " + std::to_string(seconds.count()) + " s";
}

}  // namespace saver::ruffle
