#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace saver {

// Reads a signed 32-bit number the way the settings file and the command line write them:
// leading spaces, then an optional sign and decimal digits, or (without sign) "$", "x", "X",
// "0x" or "0X" and hexadecimal digits whose value fits in 32 bits (wrapping above 7FFFFFFF).
// Nothing may follow the digits. nullopt for anything else.
std::optional<int32_t> ParseInteger(std::string_view text);

}  // namespace saver
