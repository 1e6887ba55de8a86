#pragma once

#include <string>
#include <vector>

namespace saver {

// Why a list entry was left out of its list.
enum class DropReason {
  EmptyName,    // nothing is left of the key once decoded
  NotFound,     // no file as written, beside the saver or in the library's sample folder
  SwitchedOff,  // its value is 0
};

// One entry left out while the lists were built, for telling the user why a movie does not
// play.
struct TDroppedEntry {
  std::string Entry;  // the key as written in the settings file
  DropReason Reason = DropReason::NotFound;
  std::vector<std::string> PlacesLooked;  // NotFound: every path that was tested, in order
};

using TDroppedEntries = std::vector<TDroppedEntry>;

}  // namespace saver
