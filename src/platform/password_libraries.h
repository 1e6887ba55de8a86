#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/geometry.h"

namespace saver {

using LibraryHandle = void*;

// The system's screen-saver password services, in libraries loaded by full path at the moment
// of use. Only some systems have them (ISystemApi::PasswordLibraries). None of these throws.
class IPasswordLibraries {
 public:
  virtual ~IPasswordLibraries() = default;

  // The system directory, or "" when it cannot be read.
  virtual std::string GetSystemDirectory() = 0;

  // Loads a library by full path; nullptr when it does not load.
  virtual LibraryHandle LoadLibrary(const std::string& path) = 0;
  virtual void FreeLibrary(LibraryHandle library) = 0;

  // Looks up the export and, when it exists, calls it and returns its result; nullopt when
  // the library has no such export.
  virtual std::optional<int32_t> CallPwdChangePassword(LibraryHandle library,
                                                       const std::string& provider,
                                                       WindowHandle owner) = 0;
  virtual std::optional<bool> CallVerifyScreenSavePwd(LibraryHandle library,
                                                      WindowHandle owner) = 0;
};

}  // namespace saver
