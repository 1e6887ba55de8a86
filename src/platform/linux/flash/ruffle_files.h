#pragma once

#include <optional>
#include <string>

namespace saver::linux_platform {

// Ruffle's files: "ruffle" beside the program, else where the build installed them. Returns
// the folder, or nothing when neither holds ruffle.js and a .wasm file.
std::optional<std::string> FindRuffleFolder();
bool HasRuffleFiles(const std::string& folder);

}  // namespace saver::linux_platform
