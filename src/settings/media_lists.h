#pragma once

#include <string>

#include "platform/file_system.h"
#include "settings/location.h"
#include "settings/saver_setting.h"

namespace saver {

// Builds the five media lists from their sections.
void LoadMediaLists(TLocation& location, TSaverSetting& setting, IFileSystem& files);

}  // namespace saver
