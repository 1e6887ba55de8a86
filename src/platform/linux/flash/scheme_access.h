#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace saver::linux_platform {

// The player page and everything it reads come through this URI scheme.
inline constexpr char kPageScheme[] = "flashsaver";
inline constexpr char kPageUri[] = "flashsaver://player/index.html";

// What a request on the scheme may read.
struct SchemeRequest {
  enum class Kind { Refused, PageFile, RuffleFile, Movie };
  Kind kind = Kind::Refused;
  std::string name;  // PageFile: its path among the page's files; RuffleFile: its file name
};

// The access rules of the player page: its own files, Ruffle's own files by plain name, and
// the current movie only. Which movies there are at all is fixed when the control is made:
// the Flash list's entries.
class SchemeAccess {
 public:
  // The entries as the settings hold them: bytes, in the system's 8-bit text (UTF-8, or not).
  explicit SchemeAccess(std::vector<std::string> flashList);

  // The list entry whose UTF-16 form (as the player writes Movie) is movie; nullopt for a
  // name that is no entry. File names are bytes on Linux, so the entry is what gets read.
  std::optional<std::string> EntryFor(const std::u16string& movie) const;
  bool HasEntries() const { return !entries_.empty(); }

  // The one movie the page may read, served as "movie/<generation>.swf"; nullopt: none.
  void SetCurrentMovie(std::optional<uint32_t> generation) { current_ = generation; }

  SchemeRequest Classify(std::string_view uri) const;

 private:
  std::vector<std::string> entries_;
  std::vector<std::u16string> names_;  // each entry as the player names it
  std::optional<uint32_t> current_;
};

}  // namespace saver::linux_platform
