#include "platform/linux/base/linux_process.h"

#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/linux/base/daemon_window.h"
#include "platform/linux/base/program_path.h"

namespace saver::linux_platform {
namespace {

std::string CurrentFolder() {
  std::string buffer(4096, '\0');
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.c_str();
}

// The running executable with links resolved: the last resort when argv[0] cannot be found.
std::string ExecutablePath() {
  std::string buffer(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (length <= 0) return "";
  buffer.resize(static_cast<size_t>(length));
  return buffer;
}

bool NeedsQuotes(const std::string& word) {
  if (word.empty()) return true;
  for (char c : word) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 1 && code <= 32) return true;
  }
  return false;
}

std::string QuotedWord(const std::string& argument) {
  std::string word;
  for (char c : argument) {
    if (c != '"') word.push_back(c);
  }
  return NeedsQuotes(word) ? "\"" + word + "\"" : word;
}

}  // namespace

ProcessStart ProcessStart::FromSystem(int argc, char** argv) {
  ProcessStart start;
  for (int i = 0; i < argc; ++i) start.arguments.emplace_back(argv[i]);
  const char* path = std::getenv("PATH");
  start.searchPath = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  start.currentFolder = CurrentFolder();
  start.lockFolder = DefaultLockFolder();
  start.daemonWindow = DaemonWindow(start.arguments, std::getenv("XSCREENSAVER_WINDOW"));
  return start;
}

std::string BuildCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line.push_back(' ');
    line += QuotedWord(argument);
  }
  return line;
}

LinuxProcess::LinuxProcess(ProcessStart start) : start_(std::move(start)) {
  // Worked out once: the current folder may change later.
  const std::string argv0 = start_.arguments.empty() ? "" : start_.arguments.front();
  moduleFileName_ =
      ResolveProgramPath(argv0, start_.searchPath, start_.currentFolder).value_or(ExecutablePath());
}

MutexResult LinuxProcess::CreateSingleInstanceMutex(const std::string& name) {
  if (!start_.daemonWindow) return lock_.Acquire(start_.lockFolder, name);
  return lock_.Acquire(start_.lockFolder, name + "-window-" + std::to_string(*start_.daemonWindow));
}

std::string LinuxProcess::CommandLine() {
  // The program's word stands only for the name and is skipped by the splitting; it must not
  // come out as an empty pair of quotes, which the splitting would skip as well.
  std::vector<std::string> words = start_.arguments;
  if (words.empty()) words.emplace_back();
  if (QuotedWord(words.front()) == "\"\"") words.front() = moduleFileName_;
  if (QuotedWord(words.front()) == "\"\"") words.front() = "saver";
  return BuildCommandLine(words);
}

std::string LinuxProcess::ModuleFileName() {
  return moduleFileName_;
}

uint32_t LinuxProcess::MillisecondsSinceMidnightUtc() {
  timeval now{};
  gettimeofday(&now, nullptr);
  return static_cast<uint32_t>((now.tv_sec % 86400) * 1000 + now.tv_usec / 1000);
}

}  // namespace saver::linux_platform
