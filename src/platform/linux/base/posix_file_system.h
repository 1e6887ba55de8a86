#pragma once

#include "platform/file_system.h"

namespace saver::linux_platform {

// The settings subsystem's files on a POSIX system. A settings file that is a symbolic link is
// written through to its target, so the link stays a link.
class PosixFileSystem : public IFileSystem {
 public:
  PathKind Probe(const std::string& path) override;
  std::optional<std::vector<DirEntry>> ListFolder(const std::string& folder) override;
  std::optional<std::string> ReadFile(const std::string& path) override;
  std::optional<std::string> ReplaceFile(const std::string& path,
                                         const std::string& contents) override;
};

}  // namespace saver::linux_platform
