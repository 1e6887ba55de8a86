/*
 * Builds the five media lists from the sections of the settings file. LoadMediaLists wraps the
 * file system in a listing cache for the load and reads each section with ReadMediaSection. That
 * function resolves each key through ResolveEntry, drops entries whose value reads as 0, and keeps
 * or expands folder entries. Lists are appended to, not cleared, so the reset in LocateSettings
 * must come first. Afterwards location.SectionKeys holds the keys of the last section read.
 */
#include "settings/media_lists.h"

#include <unordered_set>

#include "platform/path_style.h"
#include "settings/ascii_case.h"
#include "settings/file_helpers.h"
#include "settings/folder_listing_cache.h"
#include "settings/integer_text.h"
#include "settings/profile_file.h"

namespace saver {
namespace {

// Every "**" becomes "=", left to right without overlap.
std::string DecodeEntry(std::string_view key) {
  std::string entry;
  entry.reserve(key.size());
  for (size_t i = 0; i < key.size(); ++i) {
    // Pairs are taken left to right, so "a***b" gives "a=*b".
    if (key[i] == '*' && i + 1 < key.size() && key[i + 1] == '*') {
      entry += '=';
      ++i;
    } else {
      entry += key[i];
    }
  }
  return entry;
}

bool IsFile(IFileSystem& files, const std::string& path) {
  return files.Probe(path) == PathKind::File;
}

}  // namespace

bool ResolveEntry(std::string& entry, const TLocation& location, IFileSystem& files) {
  entry = DecodeEntry(entry);
  if (entry.empty()) return false;
  // Addresses and entries ending in a separator are accepted without testing for a file.
  if (entry.find("://") != std::string::npos) return true;
  if (EndsInFolderSeparator(entry)) return true;
  if (IsFile(files, entry)) return true;
  // Each fallback uses only the file name: it is tried beside the program and then in the
  // library's sample folder, and the first one that exists replaces entry.
  size_t start = entry.size();
  while (start > 0 && !IsPathSeparator(entry[start - 1])) --start;
  std::string name = entry.substr(start);
  for (std::string candidate : {location.ProgramFolder + name,
                                location.LibraryFolder + "sample" + kFolderSeparator + name}) {
    if (IsFile(files, candidate)) {
      entry = std::move(candidate);
      return true;
    }
  }
  return false;
}

void AddPictureFolder(IFileSystem& files, const std::string& folder, TStringList& target) {
  std::unordered_set<std::string> present;
  present.reserve(target.size());
  // Existing paths are compared with only A to Z folded, so a file already listed in a different
  // case of those letters is not added again.
  for (const std::string& path : target) present.insert(LowerAscii(path));
  TStringList found;
  for (const char* mask : {"*.jpg", "*.gif", "*.bmp"}) {
    FindFiles(files, folder, mask, found, true);
    for (const std::string& name : found) {
      // folder must end in a separator, because the name is appended to it directly.
      std::string path = folder + name;
      if (present.insert(LowerAscii(path)).second) target.push_back(std::move(path));
    }
  }
}

void AddWebFolder(IFileSystem& files, const std::string& folder, TStringList& target) {
  TStringList found;
  FindFiles(files, folder, "*.url", found, true);
  for (const std::string& name : found) {
    TProfileFile shortcut(files, folder + name);
    std::string address = shortcut.ReadString("InternetShortcut", "URL", "");
    // A shortcut with no URL value adds nothing.
    if (!address.empty()) target.push_back(std::move(address));
  }
}

void ReadMediaSection(TLocation& location, IFileSystem& files, std::string_view section,
                      TStringList& target, FolderEntries folders) {
  TProfileFile& ini = *location.SettingsIni;
  // The section's keys overwrite whatever the scratch list held.
  location.SectionKeys = ini.ReadSectionKeys(section);
  for (const std::string& key : location.SectionKeys) {
    std::string entry = key;
    if (!ResolveEntry(entry, location, files)) continue;
    // The switch belongs to the key as written, not to the file it was resolved to.
    if (ParseInteger(ini.ReadString(section, key, "")).value_or(1) == 0) continue;
    // Only resolved entries that exist as folders are expanded; under Keep, a folder entry is
    // stored as it stands.
    if (folders != FolderEntries::Keep && files.Probe(entry) == PathKind::Folder) {
      if (folders == FolderEntries::ExpandPictures) AddPictureFolder(files, entry, target);
      if (folders == FolderEntries::ExpandWebShortcuts) AddWebFolder(files, entry, target);
      continue;
    }
    target.push_back(std::move(entry));
  }
}

void LoadMediaLists(TLocation& location, TSaverSetting& setting, IFileSystem& files) {
  // Nothing is read until LocateSettings has bound the settings file.
  if (!location.SettingsIni) return;
  // The cache lives only for this call, so the next load sees any changes on disk.
  FolderListingCache cached(files);
  ReadMediaSection(location, cached, "Pictures", setting.PictureList,
                   FolderEntries::ExpandPictures);
  ReadMediaSection(location, cached, "Music", setting.MusicList, FolderEntries::Keep);
  ReadMediaSection(location, cached, "Flash", setting.FlashList, FolderEntries::Keep);
  ReadMediaSection(location, cached, "Video", setting.VideoList, FolderEntries::Keep);
  ReadMediaSection(location, cached, "Web", setting.WebList, FolderEntries::ExpandWebShortcuts);
}

}  // namespace saver
