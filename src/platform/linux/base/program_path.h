#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace saver::linux_platform {

// The path the program was started as: argv[0] when it holds a slash, otherwise the first
// executable of that name along searchPath (":"-separated, an empty entry is the current
// folder). Relative results are made absolute against currentFolder; symbolic links are kept
// as they are, so a link named after a settings file stands for that saver. nullopt when
// argv[0] is empty or not found along the path.
std::optional<std::string> ResolveProgramPath(std::string_view argv0, std::string_view searchPath,
                                              std::string_view currentFolder);

// folder + "/" + path unless path is absolute, without "." parts and doubled slashes. ".."
// parts stay: taking them out by text would be wrong across symbolic links.
std::string MakeAbsolute(std::string_view path, std::string_view currentFolder);

}  // namespace saver::linux_platform
