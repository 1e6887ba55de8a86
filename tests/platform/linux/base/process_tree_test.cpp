#include "platform/linux/base/process_tree.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

namespace saver::linux_platform {
namespace {

bool Lists(const std::vector<pid_t>& pids, pid_t pid) {
  return std::find(pids.begin(), pids.end(), pid) != pids.end();
}

// A child that starts a grandchild and reports its pid, then both wait to be killed.
pid_t StartChildWithGrandchild(pid_t& grandchild) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const pid_t inner = fork();
    if (inner == 0) {
      pause();
      _exit(0);
    }
    (void)!write(fds[1], &inner, sizeof inner);
    pause();
    _exit(0);
  }
  close(fds[1]);
  if (read(fds[0], &grandchild, sizeof grandchild) != sizeof grandchild) grandchild = -1;
  close(fds[0]);
  return child;
}

TEST(ProcessTree, ListsChildrenAndTheirChildren) {
  pid_t grandchild = -1;
  const pid_t child = StartChildWithGrandchild(grandchild);
  ASSERT_GT(child, 0);
  ASSERT_GT(grandchild, 0);
  const std::vector<pid_t> found = DescendantProcesses();
  EXPECT_TRUE(Lists(found, child));
  EXPECT_TRUE(Lists(found, grandchild));
  EXPECT_FALSE(Lists(found, getpid()));
  EXPECT_FALSE(Lists(found, getppid()));
  kill(grandchild, SIGKILL);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

// Run in a child of the test, which ends with its own children.
TEST(ProcessTree, EndsTheProcessWithItsDescendants) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t ending = fork();
  if (ending == 0) {
    close(fds[0]);
    pid_t grandchild = -1;
    const pid_t child = StartChildWithGrandchild(grandchild);
    const pid_t both[2] = {child, grandchild};
    (void)!write(fds[1], both, sizeof both);
    EndWithDescendants(3);
  }
  close(fds[1]);
  pid_t both[2] = {-1, -1};
  ASSERT_EQ(read(fds[0], both, sizeof both), static_cast<ssize_t>(sizeof both));
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(ending, &status, 0), ending);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
  // The child was the ending process's and is reaped by init; the grandchild likewise. Both
  // are gone or dead (a zombie waiting for init) once killed.
  for (pid_t pid : both) {
    bool gone = false;
    for (int i = 0; i < 200 && !gone; ++i) {
      gone = kill(pid, 0) != 0;
      if (!gone) {
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%d/stat", pid);
        FILE* stat = std::fopen(path, "r");
        char state = 0;
        if (stat != nullptr) {
          (void)!std::fscanf(stat, "%*d %*s %c", &state);
          std::fclose(stat);
        }
        gone = state == 'Z' || stat == nullptr;
      }
      if (!gone) usleep(10000);
    }
    EXPECT_TRUE(gone) << pid;
  }
}

}  // namespace
}  // namespace saver::linux_platform
