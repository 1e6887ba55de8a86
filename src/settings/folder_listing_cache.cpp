#include "settings/folder_listing_cache.h"

#include "platform/path_style.h"

namespace saver {

FolderListingCache::Listing& FolderListingCache::ListingOf(const std::string& folder) {
  auto [it, added] = listings_.try_emplace(folder);
  Listing& listing = it->second;
  if (added) {
    listing.entries = files_.ListFolder(folder.empty() ? std::string(".") : folder);
    if (listing.entries) {
      listing.isFolder.reserve(listing.entries->size());
      for (const DirEntry& entry : *listing.entries) {
        listing.isFolder.emplace(entry.name, entry.isFolder);
      }
    }
  }
  return listing;
}

PathKind FolderListingCache::Probe(const std::string& path) {
  size_t start = path.size();
  while (start > 0 && !IsNativeSeparator(path[start - 1])) --start;
  std::string name = path.substr(start);
  if (name.empty() || name == "." || name == "..") return files_.Probe(path);
  Listing& listing = ListingOf(path.substr(0, start));
  auto found = listing.isFolder.find(name);
  if (found == listing.isFolder.end()) return files_.Probe(path);
  return found->second ? PathKind::Folder : PathKind::File;
}

std::optional<std::vector<DirEntry>> FolderListingCache::ListFolder(const std::string& folder) {
  return ListingOf(folder).entries;
}

}  // namespace saver
