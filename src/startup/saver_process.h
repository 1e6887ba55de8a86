#pragma once

#include "settings/dropped_entries.h"
#include "settings/location.h"
#include "settings/saver_setting.h"
#include "startup/random_generator.h"
#include "startup/services/services_state.h"
#include "startup/startup_state.h"

namespace saver {

// The process-wide records. main() owns the one instance and hands it on by reference, so a
// test builds its own.
struct TSaverProcess {
  TStartupState Startup;
  TLocation Location;
  TSaverSetting SaverSetting;
  TServicesState Services;
  TRandomGenerator Random;
  TDroppedEntries DroppedFlashEntries;  // what LoadMediaLists left out of FlashList, and why
};

}  // namespace saver
