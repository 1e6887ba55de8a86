#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace saver {

// The target the shell may open for a link whose hint is the given text, or nullopt when it
// must do nothing. A link opens only a web page ("http://" or "https://", a text without a
// scheme getting "http://" in front) or a new mail to a plain address ("mailto:" followed by
// an address without "?", "&" or blanks). Anything else (a local file, a program, another
// scheme) could run something the settings file chose, so it opens nothing.
std::optional<std::string> SafeLinkTarget(std::string_view hint);

// Whether the text starts with a scheme ("name:"); a host with a port is none.
bool HasUrlScheme(std::string_view text);

}  // namespace saver
