#pragma once

#include <optional>
#include <string_view>

namespace saver::ruffle {

// The content type of one of Ruffle's files, or nothing for a name that is not a plain file
// name of a type the player loads.
std::optional<std::string_view> RuffleFileType(std::string_view name);

}  // namespace saver::ruffle
