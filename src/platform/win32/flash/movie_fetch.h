#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/ruffle/movie_home.h"

namespace saver::win32_platform {

// A movie or a file that cannot be read; what() reads after "cannot be played: ".
class MovieFetchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One Flash list entry's bytes, and where it came from.
struct FetchedMovie {
  std::string bytes;
  ruffle::MovieHome home;
};

// Reads one Flash list entry: a file path (8-bit text of the system code page), a file: URI,
// or an http or https address, read over WinHTTP with bounded waits. Blocks: run it off the
// user-interface thread. Throws MovieFetchError for anything else, for more bytes than the
// SWF reader takes, and when the file or the server fails.
FetchedMovie FetchMovie(const std::string& entry);

// A file a movie reads beside itself, by the same rules (blocking, bounded, throwing).
std::string ReadLocalFile(const std::filesystem::path& path);
std::string DownloadFile(const std::string& address);

}  // namespace saver::win32_platform
