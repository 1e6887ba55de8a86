#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/geometry.h"
#include "settings/saver_setting.h"

namespace saver {

TStringList& ResetList(TStringList& list);

// Replaces target with the names of the files (not folders) in folder matching mask
// ("*" and "?", letters without case), in enumeration order.
void FindFiles(IFileSystem& files, std::string folder, std::string_view mask, TStringList& target,
               bool withExtension);

// 1-based position of needle in haystack, ASCII letters without case; 0 when absent or empty.
int PosText(std::string_view needle, std::string_view haystack);

std::string ExtractBaseName(std::string_view path);

// The folder of the program path, up to and including its last separator.
std::string GetProgramFolder(std::string_view moduleFileName);

int32_t RectWidth(const TRect& rect);
int32_t RectHeight(const TRect& rect);

}  // namespace saver
