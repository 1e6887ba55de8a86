#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/linux/base/output_volume.h"
#include "platform/linux/base/playback_report.h"
#include "platform/linux/flash/ruffle_flash.h"

namespace saver::linux_platform {

// The Flash control the player plays with, made without its window (the player window places
// it), telling the report about the movies it cannot play. Throws FlashError as the control
// does.
std::unique_ptr<RuffleFlash> NewPlayerControl(std::vector<std::string> flashList,
                                              OutputVolume& volume, PlaybackReport& report);

// The same with its web engine already starting, before any window exists: the engine takes
// longest to get to the first frame. nullptr when it cannot be made: the player window tries
// again, and its first tick reports the failure as the player does.
std::unique_ptr<RuffleFlash> StartPlayerControl(std::vector<std::string> flashList,
                                                OutputVolume& volume, PlaybackReport& report);

}  // namespace saver::linux_platform
