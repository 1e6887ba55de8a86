#include "platform/linux/base/program_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace saver::linux_platform {
namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::vector<std::string_view> SplitPath(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

std::string MakeAbsolute(std::string_view path, std::string_view currentFolder) {
  std::string joined;
  if (path.empty() || path.front() != '/') {
    joined.append(currentFolder);
    joined.push_back('/');
  }
  joined.append(path);
  std::string result;
  for (std::string_view part : SplitPath(joined, '/')) {
    if (part.empty() || part == ".") continue;
    result.push_back('/');
    result.append(part);
  }
  if (result.empty()) result.push_back('/');
  if (joined.back() == '/' && result.back() != '/') result.push_back('/');
  return result;
}

std::optional<std::string> ResolveProgramPath(std::string_view argv0, std::string_view searchPath,
                                              std::string_view currentFolder) {
  if (argv0.empty()) return std::nullopt;
  if (argv0.find('/') != std::string_view::npos) return MakeAbsolute(argv0, currentFolder);
  for (std::string_view folder : SplitPath(searchPath, ':')) {
    std::string candidate(folder.empty() ? std::string_view(".") : folder);
    candidate.push_back('/');
    candidate.append(argv0);
    candidate = MakeAbsolute(candidate, currentFolder);
    if (IsExecutableFile(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace saver::linux_platform
