// The registry stand-in: any file answers; a key path reads the same with or without its
// leading backslash and in any case of letters; a number is a number only from "dword:".
#include <cctype>

#include "fuzz_input.h"
#include "platform/linux/base/file_registry.h"
#include "support/memory_file_system.h"

namespace {

bool SameValue(const std::optional<saver::RegValue>& a, const std::optional<saver::RegValue>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->type == b->type && a->text == b->text && a->dword == b->dword);
}

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace saver;
  using namespace saver::fuzz;
  FuzzInput input(data, size);
  std::string keyPath = input.Line();
  while (!keyPath.empty() && keyPath.front() == '\\') keyPath.erase(keyPath.begin());
  const std::string valueName = input.Line();
  testing::MemoryFileSystem files;
  files.AddFile("/home/me/.config/dunmarrow/registry.ini", std::string(input.Rest()));
  linux_platform::FileRegistry registry(files, "/home/me/.config/dunmarrow/registry.ini");

  const std::optional<RegValue> value = registry.QueryValue(keyPath, valueName);
  Check(SameValue(registry.QueryValue("\\" + keyPath, valueName), value),
        "the leading backslash may be left out");
  Check(SameValue(registry.QueryValue(Upper(keyPath), Upper(valueName)), value),
        "letters compare without case");
  if (value && value->type == RegType::String) {
    Check(Upper(value->text.substr(0, 6)) != "DWORD:", "dword: text is never a string");
  }
  if (value && value->type != RegType::String) Check(value->text.empty(), "only strings hold text");
  return 0;
}
