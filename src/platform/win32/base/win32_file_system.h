#pragma once

#include "platform/file_system.h"

namespace saver::win32_platform {

// The settings subsystem's files on Win32 ("A" functions, paths in the ANSI code page). A new
// settings file is written beside the old one, flushed, and put in its place in one step
// (ReplaceFileA, which keeps the old file's attributes); a failure leaves the old file whole.
class Win32FileSystem : public IFileSystem {
 public:
  PathKind Probe(const std::string& path) override;
  std::optional<std::vector<DirEntry>> ListFolder(const std::string& folder) override;
  std::optional<std::string> ReadFile(const std::string& path) override;
  std::optional<std::string> ReplaceFile(const std::string& path,
                                         const std::string& contents) override;
};

}  // namespace saver::win32_platform
