#pragma once

#include <stdexcept>
#include <string>

namespace saver::win32_platform {

// A movie that cannot be read; what() reads after "cannot be played: ".
class MovieFetchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes of one Flash list entry: a file path (8-bit text of the system code page), a
// file: URI, or an http or https address, read over WinHTTP with bounded waits. Blocks: run it
// off the user-interface thread. Throws MovieFetchError for anything else, for a movie larger
// than the SWF reader takes, and when the file or the server fails.
std::string FetchMovie(const std::string& entry);

}  // namespace saver::win32_platform
