#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "settings/dropped_entries.h"
#include "settings/location.h"
#include "settings/saver_setting.h"

namespace saver {

// What a list does with an entry that names an existing folder.
enum class FolderEntries { Keep, ExpandPictures, ExpandWebShortcuts };

// Builds the five media lists from their sections. Existence tests are answered from one
// listing per folder for the duration of the call. The entries left out of the Flash list are
// recorded in droppedFlash, when given, in the order of their lines.
void LoadMediaLists(TLocation& location, TSaverSetting& setting, IFileSystem& files,
                    TDroppedEntries* droppedFlash = nullptr);

// Builds one list from one section; each entry left out is recorded in dropped, when given.
void ReadMediaSection(TLocation& location, IFileSystem& files, std::string_view section,
                      TStringList& target, FolderEntries folders,
                      TDroppedEntries* dropped = nullptr);

// Decodes one key ("**" stands for "=") and finds its file; on acceptance entry holds the text
// to store.
bool ResolveEntry(std::string& entry, const TLocation& location, IFileSystem& files);

// The files a decoded entry may name, in the order they are tried: the entry as written, its
// file name beside the program, then in the library's sample folder.
std::vector<std::string> EntryFilePlaces(const std::string& entry, const TLocation& location);

// Adds the .jpg, .gif and .bmp files of folder (ending in a separator), each path at most once.
void AddPictureFolder(IFileSystem& files, const std::string& folder, TStringList& target);

// Adds the "URL" of every .url file of folder (ending in a separator).
void AddWebFolder(IFileSystem& files, const std::string& folder, TStringList& target);

}  // namespace saver
