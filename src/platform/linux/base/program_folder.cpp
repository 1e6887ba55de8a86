#include "platform/linux/base/program_folder.h"

#include <filesystem>
#include <system_error>

namespace saver::linux_platform {

std::string ProgramFolder() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

}  // namespace saver::linux_platform
