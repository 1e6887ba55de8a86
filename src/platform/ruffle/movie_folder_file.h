#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace saver::ruffle {

// The file a local movie asks for: folder is its home's root, relative a path that
// LocalFilePath gave. The file's real path when it is a regular file inside the folder once
// every link on the way is followed; nullopt when it is missing, not a regular file, or a link
// leads out of the folder (a link that stays inside is followed).
std::optional<std::filesystem::path> FileInMovieFolder(const std::string& folder,
                                                       const std::string& relative);

}  // namespace saver::ruffle
