#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace saver::win32_platform {

// A file's version from its version resource: major.minor.build.revision.
struct FileVersion {
  uint16_t major = 0;
  uint16_t minor = 0;
  uint16_t build = 0;
  uint16_t revision = 0;
  auto operator<=>(const FileVersion&) const = default;
};

// Adobe built an end-of-life block into every Flash Player release from 32.0.0.371 (May 2020)
// to the last one, 32.0.0.465 (December 2020): since 12 January 2021 they refuse to play any
// content (an enterprise's allow list aside). Older builds play as they always did, and so do
// later major versions, which Adobe did not make.
bool CarriesEndOfLifeBlock(const FileVersion& version);

// What is registered under the Shockwave Flash control's class.
enum class RegisteredFlash {
  None,     // the class is not registered (Windows Update removed it, Windows 11 never had it)
  Blocked,  // its server is a build with the end-of-life block
  Plays,    // any other build, or one whose version cannot be read
};

// Reads the class's InprocServer32 path and that file's version.
RegisteredFlash CheckRegisteredFlash();

}  // namespace saver::win32_platform
