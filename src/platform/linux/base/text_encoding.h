#pragma once

#include <string>

namespace saver::linux_platform {

// The system's 8-bit text is UTF-8 on Linux. A byte that is not part of valid UTF-8 (a file
// name is bytes) becomes a lone surrogate, U+DC80 to U+DCFF, which no valid UTF-8 gives, and a
// NUL byte U+0000: no two texts give one UTF-16 text, so the text it came from is found again.
std::u16string Utf8ToUtf16(const std::string& text);

// Valid UTF-8 for the toolkit: invalid bytes are taken as Latin-1.
std::string ToValidUtf8(const std::string& text);

}  // namespace saver::linux_platform
