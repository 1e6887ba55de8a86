#include "settings/wildcard.h"

#include "settings/ascii_case.h"

namespace saver {
namespace {

bool SameLetter(char a, char b) {
  return LowerAscii(a) == LowerAscii(b);
}

}  // namespace

// Greedy match that returns to the last "*" on a mismatch: linear for the usual masks, never
// exponential.
bool MatchesWildcard(std::string_view mask, std::string_view name) {
  size_t m = 0, n = 0;
  size_t starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (m < mask.size() && (mask[m] == '?' || SameLetter(mask[m], name[n]))) {
      ++m;
      ++n;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

}  // namespace saver
