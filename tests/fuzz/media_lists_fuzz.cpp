// Media-list resolution: every entry of a list is a web address, a folder path, or a file that
// exists; a list resolves the same way twice.
#include "fuzz_input.h"
#include "platform/path_style.h"
#include "saver_folder.h"
#include "settings/media_lists.h"

namespace {

// The path with each run of separators as one, as a real file system reads it; the in-memory
// one keeps paths as plain strings.
std::string Collapsed(const std::string& path) {
  std::string collapsed;
  for (char c : path) {
    const bool separator = c == '\\' || c == '/';
    const bool afterSeparator =
        !collapsed.empty() && (collapsed.back() == '\\' || collapsed.back() == '/');
    if (!(separator && afterSeparator)) collapsed += c;
  }
  return collapsed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace saver;
  using namespace saver::fuzz;
  SaverFolder folder(std::string_view(reinterpret_cast<const char*>(data), size));

  TLocation location;
  TSaverSetting setting;
  folder.Locate(location, setting);
  LoadMediaLists(location, setting, folder.files);
  for (const TStringList* list : {&setting.PictureList, &setting.MusicList, &setting.FlashList,
                                  &setting.VideoList, &setting.WebList}) {
    for (const std::string& entry : *list) {
      Check(!entry.empty(), "no entry is empty");
      if (list == &setting.WebList || entry.find("://") != std::string::npos) continue;
      if (EndsInFolderSeparator(entry)) continue;
      Check(folder.files.Probe(Collapsed(entry)) == PathKind::File, "a file entry exists");
    }
  }

  TLocation again;
  TSaverSetting second;
  folder.Locate(again, second);
  LoadMediaLists(again, second, folder.files);
  Check(second.FlashList == setting.FlashList && second.PictureList == setting.PictureList &&
            second.WebList == setting.WebList,
        "the lists resolve the same way twice");
  return 0;
}
