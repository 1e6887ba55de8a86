#pragma once

#include <string>

namespace saver::linux_platform {

// The system's 8-bit text is UTF-8 on Linux. A byte that is not part of valid UTF-8 is taken
// as Latin-1, so that no text is lost or rejected.
std::u16string Utf8ToUtf16(const std::string& text);

// Valid UTF-8 for the toolkit: invalid bytes are taken as Latin-1.
std::string ToValidUtf8(const std::string& text);

}  // namespace saver::linux_platform
