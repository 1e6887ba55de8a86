// Media-list resolution: every entry of a list is a web address, a folder path, or a file that
// exists; a list resolves the same way twice.
#include "fuzz_input.h"
#include "platform/path_style.h"
#include "saver_folder.h"
#include "settings/media_lists.h"

namespace {

// The path as a file system reads it: either separator, and a run of them as one. The
// in-memory one keeps paths as plain strings with backslashes.
std::string Canonical(const std::string& path) {
  std::string canonical;
  for (char c : path) {
    const bool separator = c == '\\' || c == '/';
    if (separator && !canonical.empty() && canonical.back() == '\\') continue;
    canonical += separator ? '\\' : c;
  }
  return canonical;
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
      Check(folder.files.Probe(Canonical(entry)) == PathKind::File, "a file entry exists");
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
