#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ruffle/movie_home.h"

namespace saver::ruffle {

// The rules for what a movie asks for beside itself, by the path below its own address.

// A local movie's file: the path below its folder, '/'-separated, each segment percent-decoded.
// nullopt for anything that could name a file elsewhere or a hidden one: an empty segment, one
// starting with '.' (so no "." or ".."), an escape that is no escape, and, once decoded, a
// separator of any platform ('/', '\', ':'), a control character or a NUL.
std::optional<std::string> LocalFilePath(std::string_view requested);

// A web movie's file: the address on its own server, the path and query as asked; nullopt for
// characters no address holds as they are (controls, blanks, '\', anything past ASCII).
std::optional<std::string> WebFileAddress(const MovieHome& home, std::string_view requested);

// Every byte but letters, digits and "-._~" as %XX: a file name as one path segment.
std::string EncodePathSegment(std::string_view bytes);

}  // namespace saver::ruffle
