#include "platform/linux/flash/scheme_access.h"

#include <utility>

#include "platform/linux/base/text_encoding.h"
#include "platform/linux/flash/page_files.h"
#include "platform/linux/flash/ruffle_files.h"

namespace saver::linux_platform {

namespace {

constexpr std::string_view kOrigin = "flashsaver://player/";
constexpr size_t kMaxRequestPath = 256;
constexpr std::string_view kPagePath = "index.html";
constexpr std::string_view kPageFolder = "page/";
constexpr std::string_view kRuffleFolder = "ruffle/";
constexpr std::string_view kMovieFolder = "movie/";

SchemeRequest Refused() {
  return {};
}

SchemeRequest PageRequest(std::string_view path) {
  if (!PageFile(path)) return Refused();
  return {SchemeRequest::Kind::PageFile, std::string(path)};
}

}  // namespace

SchemeAccess::SchemeAccess(std::vector<std::string> flashList) : entries_(std::move(flashList)) {
  for (const std::string& entry : entries_) names_.push_back(Utf8ToUtf16(entry));
}

std::optional<std::string> SchemeAccess::EntryFor(const std::u16string& movie) const {
  if (movie.empty()) return std::nullopt;
  for (size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == movie) return entries_[i];
  }
  return std::nullopt;
}

SchemeRequest SchemeAccess::Classify(std::string_view uri) const {
  if (!uri.starts_with(kOrigin) || uri.size() > kOrigin.size() + kMaxRequestPath) {
    return Refused();
  }
  std::string_view path = uri.substr(kOrigin.size());
  path = path.substr(0, path.find_first_of("?#"));
  if (path == kPagePath) return PageRequest(std::string(kPageFolder) + std::string(kPagePath));
  if (path.starts_with(kPageFolder)) return PageRequest(path);
  if (path.starts_with(kRuffleFolder)) {
    const std::string_view name = path.substr(kRuffleFolder.size());
    if (!RuffleFileType(name)) return Refused();
    return {SchemeRequest::Kind::RuffleFile, std::string(name)};
  }
  if (path.starts_with(kMovieFolder) && current_ &&
      path.substr(kMovieFolder.size()) == std::to_string(*current_) + ".swf") {
    return {SchemeRequest::Kind::Movie, {}};
  }
  return Refused();
}

}  // namespace saver::linux_platform
