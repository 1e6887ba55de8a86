#pragma once

#include "platform/file_system.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "startup/saver_process.h"

namespace saver {

// Seeds the random generator from the clock, then locates the settings file, builds the media
// lists and reads the settings, in this order. Afterwards SaverSetting and its lists are whole,
// and DroppedFlashEntries tells what was left out of the Flash list.
void LoadSaverSettings(TSaverProcess& saver, IProcess& process, IFileSystem& files,
                       IRegistry& registry);

}  // namespace saver
