// Built into the tests' copy of the web module only: tells on standard error whether the web
// process, sandboxed or not, can open the file SAVER_TEST_PROBE_FILE names.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace saver::linux_platform {

void ProbeForTests() {
  const char* path = std::getenv("SAVER_TEST_PROBE_FILE");
  if (path == nullptr) return;
  const int file = open(path, O_RDONLY | O_CLOEXEC);
  if (file >= 0) {
    close(file);
    std::fprintf(stderr, "web process probe: %s opened\n", path);
  } else {
    std::fprintf(stderr, "web process probe: %s refused: %s\n", path, std::strerror(errno));
  }
  std::fflush(stderr);
}

}  // namespace saver::linux_platform
