#pragma once

#include <filesystem>
#include <string>

#ifdef _WIN32
#include "platform/win32/base/windows_api.h"
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace saver::testing {

// Makes a file read-only the platform's way (permissions, or the read-only attribute).
inline void MakeReadOnly(const std::string& path) {
#ifdef _WIN32
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
#else
  chmod(path.c_str(), 0444);
#endif
}

// Makes a file unreadable for this process; false where the platform cannot (Windows has no
// such permission without access lists, and root reads every file).
inline bool MakeUnreadable(const std::string& path) {
#ifdef _WIN32
  return false;
#else
  chmod(path.c_str(), 0);
  return geteuid() != 0;
#endif
}

// Runs a step with the given current folder, then goes back.
template <typename Step>
void InFolder(const std::string& folder, Step step) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  step();
  std::filesystem::current_path(previous);
}

}  // namespace saver::testing
