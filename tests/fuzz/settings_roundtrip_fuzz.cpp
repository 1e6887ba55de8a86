// Settings load -> save -> load: whatever the file held, the record read back from a save is
// the record that was saved, and saving it again writes the same file.
#include "fuzz_input.h"
#include "saver_folder.h"
#include "settings/settings_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace saver;
  using namespace saver::fuzz;
  SaverFolder folder(std::string_view(reinterpret_cast<const char*>(data), size));

  TLocation location;
  TSaverSetting loaded;
  folder.Locate(location, loaded);
  LoadSettings(location, loaded);
  Check(!SaveSettings(location, loaded).has_value(), "the first save succeeds");
  const std::string saved = *folder.files.ReadFile(SaverFolder::kSettings);

  TLocation again;
  TSaverSetting reloaded;
  folder.Locate(again, reloaded);
  LoadSettings(again, reloaded);
  Check(reloaded == loaded, "the saved file reads back as the record that was saved");
  Check(!SaveSettings(again, reloaded).has_value(), "the second save succeeds");
  Check(*folder.files.ReadFile(SaverFolder::kSettings) == saved, "a second save changes nothing");
  return 0;
}
