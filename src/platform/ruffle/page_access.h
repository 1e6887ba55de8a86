#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace saver::ruffle {

// What a request of the player page may read.
struct PageRequest {
  enum class Kind { Refused, PageFile, RuffleFile, Movie };
  Kind kind = Kind::Refused;
  std::string name;  // PageFile: its path among the page's files; RuffleFile: its file name
};

// The access rules of the player page: its own files, Ruffle's own files by plain name, and
// the current movie only. Which movies there are at all is fixed when the control is made:
// the Flash list's entries. Every host serves the page under an origin of its own.
class PageAccess {
 public:
  // How the player names an entry when it writes Movie: the system's 8-bit text as UTF-16.
  using ToUtf16 = std::function<std::u16string(const std::string&)>;

  // origin: what every address of the page starts with, ending in '/'. flashList: the entries
  // as the settings hold them, as bytes.
  PageAccess(std::string origin, std::vector<std::string> flashList, const ToUtf16& toUtf16);

  // The page itself: the origin and "index.html".
  std::string PageAddress() const;

  // The list entry whose UTF-16 form (as the player writes Movie) is movie; nullopt for a
  // name that is no entry. File names are bytes, so the entry is what gets read. A name that
  // two different entries give (a host's conversion that loses bytes) is no entry either: the
  // page would be as likely to play the other one.
  std::optional<std::string> EntryFor(const std::u16string& movie) const;
  bool HasEntries() const { return !entries_.empty(); }

  // The one movie the page may read, served as "movie/<generation>.swf"; nullopt: none.
  void SetCurrentMovie(std::optional<uint32_t> generation) { current_ = generation; }

  PageRequest Classify(std::string_view uri) const;

 private:
  std::string origin_;
  std::vector<std::string> entries_;
  std::vector<std::u16string> names_;  // each entry as the player names it
  std::optional<uint32_t> current_;
};

}  // namespace saver::ruffle
