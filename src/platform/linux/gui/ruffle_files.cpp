/*
 * Finds the folder that holds the Ruffle player's files and decides which requested names may be
 * served from it, and as what type. FindRuffleFolder tries a "ruffle" folder beside the running
 * program first, then the folder fixed at build time by SAVER_RUFFLE_DIR. A folder counts only
 * when HasRuffleFiles finds ruffle.js and at least one .wasm file in it. RuffleFileType judges
 * each requested name on its own.
 */
#include "platform/linux/gui/ruffle_files.h"

#include <glib.h>

#include <filesystem>
#include <system_error>

namespace saver::linux_platform {

namespace {

std::string ProgramFolder() {
  std::error_code error;
  // /proc/self/exe links to the running program; when it cannot be read, the empty string comes
  // back and FindRuffleFolder skips the folder beside.
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

}  // namespace

bool HasRuffleFiles(const std::string& folder) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(std::filesystem::path(folder) / "ruffle.js", error)) {
    return false;
  }
  // When the folder cannot be listed, error is set and the loop sees no files, so the answer is
  // false.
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

std::optional<std::string_view> RuffleFileType(std::string_view name) {
  // A leading dot, or any character other than letters, digits, ".", "_" and "-", is refused, so
  // no name can hold "/" or start with "..". For example "ruffle.js" gives text/javascript, while
  // "../x.js" and "a/b.wasm" give nullopt.
  if (name.empty() || name.front() == '.') return std::nullopt;
  for (char c : name) {
    if (!g_ascii_isalnum(c) && c != '.' && c != '_' && c != '-') return std::nullopt;
  }
  auto endsWith = [&](std::string_view end) { return name.ends_with(end); };
  if (endsWith(".js")) return "text/javascript";
  if (endsWith(".wasm")) return "application/wasm";
  return std::nullopt;
}

}  // namespace saver::linux_platform
