#pragma once

#include <optional>
#include <string>
#include <vector>

namespace saver {

enum class PathKind { None, File, Folder };

struct DirEntry {
  std::string name;
  bool isFolder = false;
};

// The files the settings subsystem reads and writes. Paths are native 8-bit paths; a relative
// path is taken against the current folder.
class IFileSystem {
 public:
  virtual ~IFileSystem() = default;

  virtual PathKind Probe(const std::string& path) = 0;

  // Entries in the order the file system enumerates them, without "." and "..". Symbolic
  // links are reported as what they point to. nullopt when the folder cannot be read.
  virtual std::optional<std::vector<DirEntry>> ListFolder(const std::string& folder) = 0;

  // The whole file; nullopt when it is missing, a folder or unreadable.
  virtual std::optional<std::string> ReadFile(const std::string& path) = 0;

  // Replaces the file (or creates it) in one step: the old contents stay whole unless the new
  // ones are completely written, and a replacement cut short leaves nothing that the next one
  // does not clean. An existing file in a folder that takes no new file is written in place
  // instead (cut short, it is then left part new, part old). Keeps the file's permissions.
  // Returns the reason on failure, nullopt on success.
  virtual std::optional<std::string> ReplaceFile(const std::string& path,
                                                 const std::string& contents) = 0;
};

}  // namespace saver
