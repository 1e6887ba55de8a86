#pragma once

#include <optional>
#include <string>

#include "settings/location.h"
#include "settings/saver_setting.h"

namespace saver {

// Fills every option of the record from the settings file (defaults where keys are missing).
void LoadSettings(TLocation& location, TSaverSetting& setting);

// Writes the editable keys in one replacement of the file. nullopt on success, else the
// reason (the file is then unchanged).
std::optional<std::string> SaveSettings(TLocation& location, const TSaverSetting& setting);

}  // namespace saver
