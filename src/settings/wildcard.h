#pragma once

#include <string_view>

namespace saver {

// Whether name matches mask: "*" stands for any run of characters, "?" for exactly one,
// ASCII letters compared without case.
bool MatchesWildcard(std::string_view mask, std::string_view name);

}  // namespace saver
