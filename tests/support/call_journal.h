#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace saver::testing {

// One ordered record of calls shared by several fakes, for tests of the order across them.
// Fakes write to it only when they are given one, so steady-state runs stay allocation-free.
struct CallJournal {
  std::vector<std::string> entries;
  void Add(std::string entry) { entries.push_back(std::move(entry)); }
};

inline void Record(CallJournal* journal, std::string_view entry) {
  if (journal) journal->Add(std::string(entry));
}

}  // namespace saver::testing
