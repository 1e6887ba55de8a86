/*
 * Provides small path, search and geometry helpers for the settings and preview code. Paths are
 * split at the last byte that IsPathSeparator accepts, and folder contents come from the given
 * IFileSystem.
 */
#include "settings/file_helpers.h"

#include "platform/path_style.h"
#include "settings/ascii_case.h"
#include "settings/wildcard.h"

namespace saver {
namespace {

// Index just past the last separator of the path, 0 when it has none.
size_t NameStart(std::string_view path) {
  for (size_t i = path.size(); i > 0; --i) {
    if (IsPathSeparator(path[i - 1])) return i;
  }
  return 0;
}

}  // namespace

TStringList& ResetList(TStringList& list) {
  list.clear();
  return list;
}

void FindFiles(IFileSystem& files, std::string folder, std::string_view mask, TStringList& target,
               bool withExtension) {
  target.clear();
  // An empty folder stands for the current folder and is listed as ".".
  if (!folder.empty() && !EndsInFolderSeparator(folder)) folder += kFolderSeparator;
  auto entries = files.ListFolder(folder.empty() ? std::string(".") : folder);
  // When the folder cannot be listed, target stays empty.
  if (!entries) return;
  for (const DirEntry& entry : *entries) {
    if (entry.isFolder || !MatchesWildcard(mask, entry.name)) continue;
    if (withExtension) {
      target.push_back(entry.name);
    } else {
      // The text after the last dot is dropped; a name with no dot gives npos, and substr(0, npos)
      // keeps the name whole.
      target.push_back(entry.name.substr(0, entry.name.rfind('.')));
    }
  }
}

int PosText(std::string_view needle, std::string_view haystack) {
  if (needle.empty() || needle.size() > haystack.size()) return 0;
  // Tries each start position in turn; the result is 1-based so that 0 can mean absent, e.g. "B"
  // in "abc" gives 2.
  for (size_t i = 0; i + needle.size() <= haystack.size(); ++i) {
    size_t j = 0;
    while (j < needle.size() && LowerAscii(haystack[i + j]) == LowerAscii(needle[j])) ++j;
    if (j == needle.size()) return static_cast<int>(i + 1);
  }
  return 0;
}

std::string ExtractBaseName(std::string_view path) {
  size_t start = NameStart(path);
  std::string_view name = path.substr(start);
  size_t dot = path.rfind('.');
  // A dot that lies before the name belongs to a folder, so the name is returned whole.
  if (dot == std::string_view::npos || dot < start) return std::string(name);
  std::string_view extension = path.substr(dot);
  return std::string(name.substr(0, name.find(extension)));
}

std::string GetProgramFolder(std::string_view moduleFileName) {
  return std::string(moduleFileName.substr(0, NameStart(moduleFileName)));
}

int32_t RectWidth(const TRect& rect) {
  // The subtraction is done unsigned so that it wraps instead of overflowing a signed value, and
  // the cast back gives the signed difference, e.g. Right 100 and Left -20 give 120.
  return static_cast<int32_t>(static_cast<uint32_t>(rect.Right) - static_cast<uint32_t>(rect.Left));
}

int32_t RectHeight(const TRect& rect) {
  return static_cast<int32_t>(static_cast<uint32_t>(rect.Bottom) - static_cast<uint32_t>(rect.Top));
}

}  // namespace saver
