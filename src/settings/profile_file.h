#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace saver {

class ProfileDocument;

// One write of a key.
struct ProfileWrite {
  std::string section;
  std::string key;
  std::string value;
};

// Reader and writer of one private-profile (.ini style) file. The file is read once, on the
// first read, and every later read is answered from that parsed copy. Writes change the file
// in one replacement and keep every byte they do not change.
class TProfileFile {
 public:
  TProfileFile(IFileSystem& files, std::string fileName);  // does not touch the disk
  ~TProfileFile();
  TProfileFile(const TProfileFile&) = delete;
  TProfileFile& operator=(const TProfileFile&) = delete;

  const std::string& FileName() const { return fileName_; }

  // The value of the first matching key of the first matching section, or def.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view def);

  // The key names of the first matching section, in file order.
  std::vector<std::string> ReadSectionKeys(std::string_view section);

  // Applies the writes in order, as if written one after another, and replaces the file
  // once. Returns the reason on failure (the file is then unchanged), nullopt on success.
  std::optional<std::string> WriteStrings(const std::vector<ProfileWrite>& writes);
  std::optional<std::string> WriteString(std::string_view section, std::string_view key,
                                         std::string_view value);

 private:
  ProfileDocument& Document();

  IFileSystem& files_;
  std::string fileName_;
  std::unique_ptr<ProfileDocument> document_;
};

}  // namespace saver
