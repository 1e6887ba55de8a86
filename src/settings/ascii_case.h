#pragma once

#include <string>
#include <string_view>

namespace saver {

// The system compares 8-bit text without regard to case for the letters A to Z only: every
// other byte, those of other alphabets included, stands for itself.
char LowerAscii(char c);
char UpperAscii(char c);
std::string LowerAscii(std::string_view text);
std::string UpperAscii(std::string_view text);

bool SameTextAscii(std::string_view a, std::string_view b);
bool StartsWithTextAscii(std::string_view text, std::string_view prefix);

}  // namespace saver
