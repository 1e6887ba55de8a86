#include "platform/linux/flash/ruffle_files.h"

#include <filesystem>
#include <system_error>

#include "platform/linux/base/program_folder.h"

namespace saver::linux_platform {

bool HasRuffleFiles(const std::string& folder) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(std::filesystem::path(folder) / "ruffle.js", error)) {
    return false;
  }
  for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
    if (file.path().extension() == ".wasm") return true;
  }
  return false;
}

std::optional<std::string> FindRuffleFolder() {
  std::string beside = ProgramFolder();
  if (!beside.empty() && HasRuffleFiles(beside + "/ruffle")) return beside + "/ruffle";
#ifdef SAVER_RUFFLE_DIR
  if (HasRuffleFiles(SAVER_RUFFLE_DIR)) return std::string(SAVER_RUFFLE_DIR);
#endif
  return std::nullopt;
}

}  // namespace saver::linux_platform
