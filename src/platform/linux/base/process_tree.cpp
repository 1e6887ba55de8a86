#include "platform/linux/base/process_tree.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>

namespace saver::linux_platform {
namespace {

// The parent of the process whose /proc/<pid>/stat this is; the name in parentheses may hold
// blanks and parentheses itself, so the fields are read after its last ")".
pid_t ParentOf(const std::filesystem::path& stat) {
  std::ifstream file(stat);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  char state = 0;
  long parent = 0;
  if (std::sscanf(text.c_str() + close + 1, " %c %ld", &state, &parent) != 2) return 0;
  return static_cast<pid_t>(parent);
}

}  // namespace

std::vector<pid_t> DescendantProcesses() {
  std::multimap<pid_t, pid_t> children;  // parent to child
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t parent = ParentOf(entry.path() / "stat");
    if (parent > 0) children.emplace(parent, static_cast<pid_t>(std::atol(name.c_str())));
  }
  std::vector<pid_t> found;
  std::vector<pid_t> parents{getpid()};
  while (!parents.empty()) {
    const pid_t parent = parents.back();
    parents.pop_back();
    const auto [first, last] = children.equal_range(parent);
    for (auto it = first; it != last; ++it) {
      found.push_back(it->second);
      parents.push_back(it->second);
    }
  }
  return found;
}

void EndWithDescendants(int status) {
  for (pid_t pid : DescendantProcesses()) kill(pid, SIGKILL);
  _exit(status);
}

}  // namespace saver::linux_platform
