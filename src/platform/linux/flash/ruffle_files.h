#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace saver::linux_platform {

// Ruffle's files: "ruffle" beside the program, else where the build installed them. Returns
// the folder, or nothing when neither holds ruffle.js and a .wasm file.
std::optional<std::string> FindRuffleFolder();
bool HasRuffleFiles(const std::string& folder);

// The content type of one of Ruffle's files, or nothing for a name that is not a plain file
// name of a type the player loads.
std::optional<std::string_view> RuffleFileType(std::string_view name);

}  // namespace saver::linux_platform
