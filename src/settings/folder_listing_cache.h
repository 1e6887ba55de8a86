#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/file_system.h"

namespace saver {

// Answers the existence tests of one load from one listing per folder, because a system call
// per listed file costs more than the rest of the load together. A name not in the listing is
// asked of the file system itself, so that a file system that ignores case answers as before.
// Reads and writes go straight through.
class FolderListingCache : public IFileSystem {
 public:
  explicit FolderListingCache(IFileSystem& files) : files_(files) {}

  PathKind Probe(const std::string& path) override;
  std::optional<std::vector<DirEntry>> ListFolder(const std::string& folder) override;
  std::optional<std::string> ReadFile(const std::string& path) override {
    return files_.ReadFile(path);
  }
  std::optional<std::string> ReplaceFile(const std::string& path,
                                         const std::string& contents) override {
    return files_.ReplaceFile(path, contents);
  }

 private:
  // Looks names up without copying them.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };

  struct Listing {
    std::optional<std::vector<DirEntry>> entries;
    std::unordered_map<std::string, bool, NameHash, std::equal_to<>> isFolder;  // by exact name
  };

  Listing& ListingOf(std::string_view folder);

  IFileSystem& files_;
  std::map<std::string, Listing, std::less<>> listings_;
};

}  // namespace saver
