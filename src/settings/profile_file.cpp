#include "settings/profile_file.h"

#include "settings/profile_document.h"

namespace saver {

TProfileFile::TProfileFile(IFileSystem& files, std::string fileName)
    : files_(files), fileName_(std::move(fileName)) {}

TProfileFile::~TProfileFile() = default;

namespace {

std::string Reason(const std::string& path, const char* what) {
  std::string reason;
  reason.append("\"").append(path).append("\" ").append(what);
  return reason;
}

}  // namespace

// A file that is missing or cannot be read reads as empty: every look-up gives its default.
ProfileDocument& TProfileFile::Document() {
  if (!document_) {
    std::optional<std::string> text = files_.ReadFile(fileName_);
    document_ = std::make_unique<ProfileDocument>(text ? *text : std::string());
  }
  return *document_;
}

std::string TProfileFile::ReadString(std::string_view section, std::string_view key,
                                     std::string_view def) {
  std::optional<std::string_view> value = Document().Find(section, key);
  return std::string(value ? *value : def);
}

std::vector<std::string> TProfileFile::ReadSectionKeys(std::string_view section) {
  return Document().SectionKeys(section);
}

// Each write works on the file as it is now on disk, as a write of the system's own profile
// functions would; the parsed copy then follows the file.
std::optional<std::string> TProfileFile::WriteStrings(const std::vector<ProfileWrite>& writes) {
  std::optional<std::string> text = files_.ReadFile(fileName_);
  if (!text) {
    PathKind kind = files_.Probe(fileName_);
    if (kind == PathKind::Folder) return Reason(fileName_, "is a folder");
    if (kind == PathKind::File) return Reason(fileName_, "cannot be read");
  }
  auto document = std::make_unique<ProfileDocument>(text ? *text : std::string());
  for (const ProfileWrite& write : writes) document->Write(write.section, write.key, write.value);
  if (auto failure = files_.ReplaceFile(fileName_, document->Text())) return failure;
  document_ = std::move(document);
  return std::nullopt;
}

std::optional<std::string> TProfileFile::WriteString(std::string_view section, std::string_view key,
                                                     std::string_view value) {
  return WriteStrings({{std::string(section), std::string(key), std::string(value)}});
}

}  // namespace saver
