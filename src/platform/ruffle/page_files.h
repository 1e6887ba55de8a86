#pragma once

#include <optional>
#include <string_view>

namespace saver::ruffle {

// The player page's own files, from page/ beside this header, built into the program: the page
// "page/index.html" and its scripts "page/<name>.js". nullopt for any other path.
std::optional<std::string_view> PageFile(std::string_view path);

}  // namespace saver::ruffle
