#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "settings/location.h"
#include "settings/saver_setting.h"

namespace saver {

// What a list does with an entry that names an existing folder.
enum class FolderEntries { Keep, ExpandPictures, ExpandWebShortcuts };

// Builds the five media lists from their sections. Existence tests are answered from one
// listing per folder for the duration of the call.
void LoadMediaLists(TLocation& location, TSaverSetting& setting, IFileSystem& files);

// Builds one list from one section.
void ReadMediaSection(TLocation& location, IFileSystem& files, std::string_view section,
                      TStringList& target, FolderEntries folders);

// Decodes one key ("**" stands for "=") and finds its file; on acceptance entry holds the text
// to store.
bool ResolveEntry(std::string& entry, const TLocation& location, IFileSystem& files);

// Adds the .jpg, .gif and .bmp files of folder (ending in a separator), each path at most once.
void AddPictureFolder(IFileSystem& files, const std::string& folder, TStringList& target);

// Adds the "URL" of every .url file of folder (ending in a separator).
void AddWebFolder(IFileSystem& files, const std::string& folder, TStringList& target);

}  // namespace saver
