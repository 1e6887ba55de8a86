#include "platform/win32/base/win32_file_system.h"

#include "platform/win32/base/windows_api.h"

#include <algorithm>

#include "platform/win32/base/text_encoding.h"

namespace saver::win32_platform {
namespace {

std::string Failure(const std::string& what, const std::string& path, DWORD code) {
  return what + " \"" + path + "\": " + SystemErrorText(code);
}

bool EndsInSeparator(const std::string& path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/' || path.back() == ':');
}

// Closes a file handle when it goes out of scope.
struct FileHandle {
  HANDLE handle;
  explicit FileHandle(HANDLE h) : handle(h) {}
  ~FileHandle() {
    if (valid()) CloseHandle(handle);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool valid() const { return handle != INVALID_HANDLE_VALUE; }
};

bool WriteAll(HANDLE file, const std::string& contents) {
  size_t done = 0;
  while (done < contents.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(contents.size() - done, 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, contents.data() + done, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

// The new file of a save is always this one name: a save cut short leaves it for the next
// one to take over, never a file that nothing cleans.
std::string SavingName(const std::string& path) {
  return path + ".saving";
}

// Writes contents into the saving file beside path, flushed to the disk. The file is held
// without sharing while it is written, so a save running elsewhere is not overwritten.
std::optional<std::string> WriteNewFile(const std::string& path, const std::string& contents,
                                        DWORD* error) {
  const std::string temp = SavingName(path);
  FileHandle file(CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    *error = GetLastError();
    return std::nullopt;
  }
  if (WriteAll(file.handle, contents) && FlushFileBuffers(file.handle)) return temp;
  *error = GetLastError();
  CloseHandle(file.handle);
  file.handle = INVALID_HANDLE_VALUE;
  DeleteFileA(temp.c_str());
  return std::nullopt;
}

// An existing file in a folder that takes no new file: written where it is.
std::optional<std::string> WriteInPlace(const std::string& path, const std::string& contents) {
  FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.valid() && WriteAll(file.handle, contents) && SetEndOfFile(file.handle) &&
      FlushFileBuffers(file.handle)) {
    return std::nullopt;
  }
  return Failure("cannot write", path, GetLastError());
}

}  // namespace

PathKind Win32FileSystem::Probe(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::None;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Folder : PathKind::File;
}

std::optional<std::vector<DirEntry>> Win32FileSystem::ListFolder(const std::string& folder) {
  const std::string mask = folder + (EndsInSeparator(folder) ? "*" : "\\*");
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(mask.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    // A root folder has no "." entry: nothing found there is an empty folder.
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return std::vector<DirEntry>{};
    return std::nullopt;
  }
  std::vector<DirEntry> entries;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    entries.push_back({name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return entries;
}

std::optional<std::string> Win32FileSystem::ReadFile(const std::string& path) {
  FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return std::nullopt;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.handle, &size)) return std::nullopt;
  std::string contents;
  contents.reserve(static_cast<size_t>(size.QuadPart));
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file.handle, buffer, sizeof buffer, &got, nullptr)) return std::nullopt;
    if (got == 0) break;
    contents.append(buffer, got);
  }
  return contents;
}

std::optional<std::string> Win32FileSystem::ReplaceFile(const std::string& path,
                                                        const std::string& contents) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return "cannot write \"" + path + "\": it is a folder";
  }
  // A read-only file stays as it is, as the system's own profile functions leave it.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    return "cannot write \"" + path + "\": the file is read-only";
  }
  DWORD error = 0;
  const std::optional<std::string> temp = WriteNewFile(path, contents, &error);
  if (!temp && error == ERROR_SHARING_VIOLATION) {
    return "cannot write \"" + path + "\": it is being saved by another program";
  }
  if (!temp && error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES) {
    return WriteInPlace(path, contents);
  }
  if (!temp) return Failure("cannot write a new file beside", path, error);
  // ReplaceFileA keeps the old file's attributes on Windows; Wine's does not, so they are
  // given to the new file first.
  if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesA(temp->c_str(), attributes);
  const bool replaced = attributes != INVALID_FILE_ATTRIBUTES
                            ? ::ReplaceFileA(path.c_str(), temp->c_str(), nullptr,
                                             REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
                            : MoveFileExA(temp->c_str(), path.c_str(),
                                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  if (replaced) return std::nullopt;
  error = GetLastError();
  DeleteFileA(temp->c_str());
  return Failure("cannot replace", path, error);
}

}  // namespace saver::win32_platform
