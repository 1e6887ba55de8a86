#pragma once

#include "platform/win32/base/windows_api.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace saver::win32_platform {

// Ruffle's files as the build put them into the program: a saver is one .scr copied around by
// hand, so they travel inside it (cmake/RuffleResources.cmake). Each is kept compressed and
// inflated when the page asks for it.
class RuffleResources {
 public:
  // The files the module carries; nullopt when it carries no Ruffle (built without it, or
  // the resources were taken out or damaged): no ruffle.js, no .wasm file, or a listed file
  // missing.
  static std::optional<RuffleResources> Load(HMODULE module);

  // One file by its plain name, inflated; nullopt for a name that is none of Ruffle's files
  // or whose data does not inflate to the size it claims.
  std::optional<std::string> Read(std::string_view name) const;

 private:
  struct Compressed {
    const unsigned char* data;
    size_t size;
  };
  std::map<std::string, Compressed, std::less<>> files_;
};

// Inflates a gzip member whose trailer gives the inflated size; nullopt when it is damaged.
std::optional<std::string> InflateGzip(const unsigned char* data, size_t size);

}  // namespace saver::win32_platform
