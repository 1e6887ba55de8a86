#include "platform/linux/base/single_instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace saver::linux_platform {
namespace {

std::string LockFileName(const std::string& folder, const std::string& name) {
  std::string fileName = name;
  for (char& c : fileName) {
    if (c == '/') c = '_';
  }
  return folder + "/" + fileName + "-" + std::to_string(getuid()) + ".lock";
}

}  // namespace

SingleInstanceLock::~SingleInstanceLock() {
  if (fd_ >= 0) close(fd_);
}

MutexResult SingleInstanceLock::Acquire(const std::string& folder, const std::string& name) {
  if (fd_ >= 0) return MutexResult::AlreadyExists;  // one lock per process, like a second create
  // O_NOFOLLOW and the owner test keep another user's file or link in a shared folder such
  // as /tmp from deciding for us; O_CLOEXEC keeps started programs from inheriting the lock.
  const std::string path = LockFileName(folder, name);
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return MutexResult::Failed;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != getuid()) {
    close(fd);
    return MutexResult::Failed;
  }
  int result;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    fd_ = fd;
    return MutexResult::Created;
  }
  const bool held = errno == EWOULDBLOCK;
  close(fd);
  return held ? MutexResult::AlreadyExists : MutexResult::Failed;
}

std::string DefaultLockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') return runtime;
  return "/tmp";
}

}  // namespace saver::linux_platform
