/*
 * Runs the start-up loading steps on one TSaverProcess, where the later steps depend on the
 * Location that LocateSettings fills in.
 */
#include "startup/load_saver_settings.h"

#include "settings/location.h"
#include "settings/media_lists.h"
#include "settings/settings_io.h"

namespace saver {

void LoadSaverSettings(TSaverProcess& saver, IProcess& process, IFileSystem& files,
                       IRegistry& registry) {
  saver.Random.Seed(process.MillisecondsSinceMidnightUtc());
  LocateSettings(saver.Location, saver.SaverSetting, files, registry, process.ModuleFileName());
  // Emptied before LoadMediaLists fills it, so a repeated load reports only its own dropped
  // entries.
  saver.DroppedFlashEntries.clear();
  LoadMediaLists(saver.Location, saver.SaverSetting, files, &saver.DroppedFlashEntries);
  LoadSettings(saver.Location, saver.SaverSetting);
}

}  // namespace saver
