#include "platform/linux/base/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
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

// Writes contents into a new file beside target and returns its path; nullopt (errno set) on
// failure.
std::optional<std::string> WriteTemporary(const std::string& target, const std::string& contents,
                                          const struct stat* old) {
  std::string temp = target + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return std::nullopt;
  bool ok = fchmod(fd, old ? (old->st_mode & 07777) : (0666 & ~CurrentUmask())) == 0;
  if (ok && old && (old->st_uid != geteuid() || old->st_gid != getegid())) {
    // Only the owner's own id or root can hand the file back; elsewhere the new owner stands.
    (void)!fchown(fd, old->st_uid, old->st_gid);
  }
  ok = ok && WriteAll(fd, contents) && fsync(fd) == 0;
  int savedErrno = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    unlink(temp.c_str());
    errno = savedErrno;
    return std::nullopt;
  }
  return temp;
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
  std::optional<std::string> temp = WriteTemporary(*target, contents, exists ? &old : nullptr);
  if (!temp) return Failure("cannot write", *target);
  if (rename(temp->c_str(), target->c_str()) != 0) {
    std::string failure = Failure("cannot replace", *target);
    unlink(temp->c_str());
    return failure;
  }
  std::string folderPath = FolderPart(*target);
  int folder =
      open(folderPath.empty() ? "." : folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return std::nullopt;
}

}  // namespace saver::linux_platform
