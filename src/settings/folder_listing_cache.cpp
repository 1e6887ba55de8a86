/*
 * Keeps one listing per folder text. Probe answers listed names from it and asks the wrapped file
 * system about unlisted names, empty names, "." and "..", and about anything in a folder that
 * cannot be listed.
 */
#include "settings/folder_listing_cache.h"

#include "platform/path_style.h"

namespace saver {

FolderListingCache::Listing& FolderListingCache::ListingOf(std::string_view folder) {
  auto known = listings_.find(folder);
  if (known != listings_.end()) return known->second;
  // A failed listing is stored as well, so a folder that cannot be listed is asked for only once.
  Listing& listing = listings_[std::string(folder)];
  listing.entries = files_.ListFolder(folder.empty() ? std::string(".") : std::string(folder));
  if (listing.entries) {
    listing.isFolder.reserve(listing.entries->size());
    for (const DirEntry& entry : *listing.entries) {
      // emplace keeps the first entry when a name is repeated.
      listing.isFolder.emplace(entry.name, entry.isFolder);
    }
  }
  return listing;
}

PathKind FolderListingCache::Probe(const std::string& path) {
  size_t start = path.size();
  while (start > 0 && !IsNativeSeparator(path[start - 1])) --start;
  std::string_view name = std::string_view(path).substr(start);
  if (name.empty() || name == "." || name == "..") return files_.Probe(path);
  Listing& listing = ListingOf(std::string_view(path).substr(0, start));
  auto found = listing.isFolder.find(name);
  if (found == listing.isFolder.end()) return files_.Probe(path);
  return found->second ? PathKind::Folder : PathKind::File;
}

std::optional<std::vector<DirEntry>> FolderListingCache::ListFolder(const std::string& folder) {
  return ListingOf(folder).entries;
}

}  // namespace saver
