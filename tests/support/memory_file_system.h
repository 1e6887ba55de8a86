#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace saver::testing {

// Files and folders held in memory, named by plain strings, so that tests can use the builder's
// Windows paths on any machine. A folder lists the entries added under it, in the order they
// were added. Counts the calls, to show how often the disk would be asked.
class MemoryFileSystem : public IFileSystem {
 public:
  void AddFile(const std::string& path, const std::string& contents = "") {
    if (!files_.count(path)) order_.push_back(path);
    files_[path] = contents;
  }
  void AddFolder(const std::string& path) {
    std::string folder = WithoutTrailingSeparator(path);
    if (!folders_.count(folder)) order_.push_back(folder);
    folders_[folder] = true;
  }
  void SetReadOnly(const std::string& path) { readOnly_[path] = true; }

  PathKind Probe(const std::string& path) override {
    ++probes;
    if (files_.count(path)) return PathKind::File;
    if (folders_.count(WithoutTrailingSeparator(path))) return PathKind::Folder;
    return PathKind::None;
  }

  std::optional<std::vector<DirEntry>> ListFolder(const std::string& folder) override {
    ++listings;
    std::string prefix = WithoutTrailingSeparator(folder);
    if (!folders_.count(prefix)) return std::nullopt;
    std::vector<DirEntry> entries;
    for (const std::string& path : order_) {
      if (path.size() <= prefix.size() + 1 || path.compare(0, prefix.size(), prefix) != 0) continue;
      char separator = path[prefix.size()];
      std::string name = path.substr(prefix.size() + 1);
      if ((separator != '\\' && separator != '/') ||
          name.find_first_of("\\/") != std::string::npos) {
        continue;
      }
      entries.push_back({name, folders_.count(path) > 0});
    }
    return entries;
  }

  std::optional<std::string> ReadFile(const std::string& path) override {
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second;
  }

  std::optional<std::string> ReplaceFile(const std::string& path,
                                         const std::string& contents) override {
    ++replacements;
    if (folders_.count(path)) return "is a folder";
    if (readOnly_.count(path)) return "is read-only";
    AddFile(path, contents);
    return std::nullopt;
  }

  int probes = 0;
  int listings = 0;
  int replacements = 0;

 private:
  static std::string WithoutTrailingSeparator(std::string path) {
    while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    return path;
  }

  std::map<std::string, std::string> files_;
  std::map<std::string, bool> folders_;
  std::map<std::string, bool> readOnly_;
  std::vector<std::string> order_;
};

}  // namespace saver::testing
