#pragma once

#include <string>

#include "platform/process.h"

namespace saver::linux_platform {

// A per-user named lock that the kernel releases when the process ends, crash included: an
// exclusive flock on "<name>-<uid>.lock" in a folder of the user's own (normally
// $XDG_RUNTIME_DIR). The lock is released when this object goes.
class SingleInstanceLock {
 public:
  SingleInstanceLock() = default;
  ~SingleInstanceLock();
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  // Created when this object now holds the lock, AlreadyExists when it is held already (by
  // another process or by this object), Failed when the lock file cannot be used.
  MutexResult Acquire(const std::string& folder, const std::string& name);

 private:
  int fd_ = -1;
};

// The folder for the lock: $XDG_RUNTIME_DIR when it is an absolute path, else /tmp.
std::string DefaultLockFolder();

}  // namespace saver::linux_platform
