#include "platform/ruffle/page_access.h"

#include <utility>

#include "platform/ruffle/page_files.h"
#include "platform/ruffle/ruffle_file_type.h"

namespace saver::ruffle {

namespace {

constexpr size_t kMaxRequestPath = 256;
constexpr std::string_view kPagePath = "index.html";
constexpr std::string_view kPageFolder = "page/";
constexpr std::string_view kRuffleFolder = "ruffle/";
constexpr std::string_view kMovieFolder = "movie/";

PageRequest Refused() {
  return {};
}

PageRequest PageFileRequest(std::string_view path) {
  if (!PageFile(path)) return Refused();
  return {PageRequest::Kind::PageFile, std::string(path)};
}

}  // namespace

PageAccess::PageAccess(std::string origin, std::vector<std::string> flashList,
                       const ToUtf16& toUtf16)
    : origin_(std::move(origin)), entries_(std::move(flashList)) {
  for (const std::string& entry : entries_) names_.push_back(toUtf16(entry));
}

std::string PageAccess::PageAddress() const {
  return origin_ + std::string(kPagePath);
}

std::optional<std::string> PageAccess::EntryFor(const std::u16string& movie) const {
  if (movie.empty()) return std::nullopt;
  std::optional<std::string> found;
  for (size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] != movie) continue;
    if (found && *found != entries_[i]) return std::nullopt;
    found = entries_[i];
  }
  return found;
}

PageRequest PageAccess::Classify(std::string_view uri) const {
  if (!uri.starts_with(origin_) || uri.size() > origin_.size() + kMaxRequestPath) {
    return Refused();
  }
  std::string_view path = uri.substr(origin_.size());
  path = path.substr(0, path.find_first_of("?#"));
  if (path == kPagePath) return PageFileRequest(std::string(kPageFolder) + std::string(kPagePath));
  if (path.starts_with(kPageFolder)) return PageFileRequest(path);
  if (path.starts_with(kRuffleFolder)) {
    const std::string_view name = path.substr(kRuffleFolder.size());
    if (!RuffleFileType(name)) return Refused();
    return {PageRequest::Kind::RuffleFile, std::string(name)};
  }
  if (path.starts_with(kMovieFolder) && current_ &&
      path.substr(kMovieFolder.size()) == std::to_string(*current_) + ".swf") {
    return {PageRequest::Kind::Movie, {}};
  }
  return Refused();
}

}  // namespace saver::ruffle
