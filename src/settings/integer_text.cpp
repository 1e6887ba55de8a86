/*
 * Parses numbers from the settings file and the command line. ParseInteger skips leading spaces
 * and picks hexadecimal or decimal by the prefix. Each parser adds digits into 64 bits and gives
 * nullopt at the first bad character or as soon as the value passes its bound.
 */
#include "settings/integer_text.h"

namespace saver {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<int32_t> ParseHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : digits) {
    int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<uint64_t>(d);
    // Checking after every digit keeps long digit runs from overflowing the accumulator;
    // "FFFFFFFF" passes and "100000000" fails.
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  // Going through uint32_t wraps values above 7FFFFFFF, so FFFFFFFF becomes -1.
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

std::optional<int32_t> ParseDecimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // 2147483648 is allowed because it is valid once negated: "-2147483648" gives INT32_MIN, while
    // "+2147483648" fails the range test below.
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

std::optional<int32_t> ParseInteger(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // Hexadecimal prefixes take no sign: "-$10" goes to ParseDecimal, which fails on the "$".
  if (text[0] == '$' || text[0] == 'x' || text[0] == 'X') return ParseHex(text.substr(1));
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    return ParseHex(text.substr(2));
  }
  return ParseDecimal(text);
}

}  // namespace saver
