#include "platform/linux/base/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace saver::linux_platform {
namespace {

std::string Quoted(const std::string& path) {
  std::string quoted;
  quoted.append("\"").append(path).append("\"");
  return quoted;
}

std::string Failure(const std::string& what, const std::string& path) {
  return what + " " + Quoted(path) + ": " + std::strerror(errno);
}

// The folder part of path with its slash; empty for a name in the current folder.
std::string FolderPart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a write to path lands in: symbolic links followed to their end, even when the last
// one points to a file that does not exist yet.
std::optional<std::string> FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(static_cast<size_t>(st.st_size) + 1, '\0');
    ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return std::nullopt;
    target.resize(static_cast<size_t>(length));
    path = !target.empty() && target[0] == '/' ? target : FolderPart(path) + target;
  }
  errno = ELOOP;
  return std::nullopt;
}

mode_t CurrentUmask() {
  FILE* status = std::fopen("/proc/self/status", "re");
  unsigned int mask = 022;
  if (status != nullptr) {
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
      if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
    }
    std::fclose(status);
  }
  return static_cast<mode_t>(mask);
}

bool WriteAll(int fd, const std::string& contents) {
  size_t done = 0;
  while (done < contents.size()) {
    ssize_t written = write(fd, contents.data() + done, contents.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

// The file a save is written to before it takes the settings file's place. The name is fixed, so
// that a save killed before the rename leaves no copy that nothing removes: the next save takes
// the file over. A save holds an flock on it, which the kernel drops when the save dies.
std::string SavingPath(const std::string& target) {
  return target + ".saving";
}

bool CannotCreateHere(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

// The folder has no write bits: honoured even by root, as a read-only file is.
bool FolderReadOnly(const std::string& target) {
  std::string folder = FolderPart(target);
  struct stat st {};
  return stat(folder.empty() ? "." : folder.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
}

void SyncFolder(const std::string& target) {
  std::string folderPath = FolderPart(target);
  int folder =
      open(folderPath.empty() ? "." : folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
}

// Opens the saving file, locked and still under its name; a leftover of a dead save is taken
// over. -1 with errno set on failure (EWOULDBLOCK: another save holds it).
int OpenSavingFile(const std::string& saving) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    int fd = open(saving.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      // A link or another user's file in its place is no save of ours: remove it if we may.
      int openErrno = errno;
      if ((openErrno == ELOOP || openErrno == EACCES || openErrno == EPERM) &&
          unlink(saving.c_str()) == 0) {
        continue;
      }
      errno = openErrno;
      return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int savedErrno = errno;
      close(fd);
      errno = savedErrno;
      return -1;
    }
    // The save that held the lock may have renamed the file into place meanwhile; a file with
    // a second name is no leftover of ours either.
    struct stat opened {
    }, named{};
    if (fstat(fd, &opened) == 0 && lstat(saving.c_str(), &named) == 0 &&
        opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
      if (opened.st_nlink == 1) return fd;
      unlink(saving.c_str());
    }
    close(fd);
  }
  errno = EAGAIN;
  return -1;
}

// Gives the new file the old one's permissions and owner (the owner only where we may).
bool TakeOverPermissions(int fd, const struct stat* old) {
  if (fchmod(fd, old ? (old->st_mode & 07777) : (0666 & ~CurrentUmask())) != 0) return false;
  if (old && (old->st_uid != geteuid() || old->st_gid != getegid())) {
    (void)!fchown(fd, old->st_uid, old->st_gid);
  }
  return true;
}

enum class Replaced { Done, NoNewFile, Failed };

// Writes contents into the saving file beside target and renames it over target. NoNewFile (the
// folder takes no new file) and Failed leave errno set.
Replaced ReplaceThroughNewFile(const std::string& target, const std::string& contents,
                               const struct stat* old) {
  const std::string saving = SavingPath(target);
  int fd = OpenSavingFile(saving);
  if (fd < 0) return CannotCreateHere(errno) ? Replaced::NoNewFile : Replaced::Failed;
  bool ok = ftruncate(fd, 0) == 0 && TakeOverPermissions(fd, old) && WriteAll(fd, contents) &&
            fsync(fd) == 0;
  if (ok && rename(saving.c_str(), target.c_str()) == 0) {
    close(fd);
    SyncFolder(target);
    return Replaced::Done;
  }
  int savedErrno = errno;
  unlink(saving.c_str());
  close(fd);
  errno = savedErrno;
  return ok && CannotCreateHere(savedErrno) ? Replaced::NoNewFile : Replaced::Failed;
}

// The file written where it is, for a folder that takes no new file. A save cut short here
// leaves the file part new, part old.
std::optional<std::string> WriteInPlace(const std::string& target, const std::string& contents) {
  int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return Failure("cannot write", target);
  bool ok = flock(fd, LOCK_EX | LOCK_NB) == 0 && WriteAll(fd, contents) &&
            ftruncate(fd, static_cast<off_t>(contents.size())) == 0 && fsync(fd) == 0;
  std::optional<std::string> failure;
  if (!ok) failure = Failure("cannot write", target);
  close(fd);
  return failure;
}

}  // namespace

PathKind PosixFileSystem::Probe(const std::string& path) {
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0) return PathKind::None;
  return S_ISDIR(st.st_mode) ? PathKind::Folder : PathKind::File;
}

std::optional<std::vector<DirEntry>> PosixFileSystem::ListFolder(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::vector<DirEntry> entries;
  while (dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    bool isFolder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat st {};
      // A link that leads nowhere is neither file nor folder.
      if (fstatat(dirfd(dir), name, &st, 0) != 0) continue;
      isFolder = S_ISDIR(st.st_mode);
    }
    entries.push_back({name, isFolder});
  }
  closedir(dir);
  return entries;
}

std::optional<std::string> PosixFileSystem::ReadFile(const std::string& path) {
  // Non-blocking, so that a named pipe in the file's place cannot hang the start.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return std::nullopt;
  }
  std::string contents;
  contents.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    contents.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  return contents;
}

std::optional<std::string> PosixFileSystem::ReplaceFile(const std::string& path,
                                                        const std::string& contents) {
  std::optional<std::string> target = FollowLinks(path);
  if (!target) return Failure("cannot follow the link", path);
  struct stat old {};
  bool exists = stat(target->c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return Failure("cannot reach", *target);
  if (exists) {
    if (S_ISDIR(old.st_mode)) return Quoted(*target) + " is a folder";
    if (!S_ISREG(old.st_mode)) return Quoted(*target) + " is not a regular file";
    // Checked by the mode bits as well, so that a read-only file stays so even for root.
    if ((old.st_mode & 0222) == 0 || access(target->c_str(), W_OK) != 0) {
      return Quoted(*target) + " is read-only";
    }
  }
  if (exists && FolderReadOnly(*target)) return WriteInPlace(*target, contents);
  switch (ReplaceThroughNewFile(*target, contents, exists ? &old : nullptr)) {
    case Replaced::Done:
      return std::nullopt;
    case Replaced::NoNewFile:
      if (exists) return WriteInPlace(*target, contents);
      return Failure("cannot create", *target);
    case Replaced::Failed:
      break;
  }
  if (errno == EWOULDBLOCK || errno == EAGAIN) {
    return Quoted(*target) + " is being saved by another program";
  }
  return Failure("cannot write", *target);
}

}  // namespace saver::linux_platform
