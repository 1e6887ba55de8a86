#pragma once

#include <string_view>

namespace saver {

// Paths are native: backslash and colon separate on every platform, and so does the slash,
// so that Windows paths written by the builder keep their meaning everywhere.
inline bool IsPathSeparator(char c) { return c == '\\' || c == ':' || c == '/'; }

// A folder value ends in one of these ("D:\pics\", "/srv/pics/"); a colon alone does not make
// a folder ("D:" names a drive's current folder).
inline bool EndsInFolderSeparator(std::string_view path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

#ifdef _WIN32
// The separators the operating system itself resolves in a path it opens.
inline bool IsNativeSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }
inline constexpr char kFolderSeparator = '\\';
// Where the builder installs its library when the registry does not say.
inline constexpr std::string_view kBuiltInLibraryPro = "C:\\Program Files\\tavoly\\Screensaver Pro\\";
inline constexpr std::string_view kBuiltInLibrary = "C:\\Program Files\\tavoly\\Screensaver\\";
#else
inline bool IsNativeSeparator(char c) { return c == '/'; }
inline constexpr char kFolderSeparator = '/';
inline constexpr std::string_view kBuiltInLibraryPro = "/usr/local/share/tavoly/Screensaver Pro/";
inline constexpr std::string_view kBuiltInLibrary = "/usr/share/tavoly/Screensaver/";
#endif

}  // namespace saver
