#include "dialog/spin_field.h"

#include <algorithm>
#include <cctype>

#include "settings/integer_text.h"

namespace saver {
namespace {

// A decimal number too large for 32 bits is still a whole number: it goes to the bound.
std::optional<int64_t> OverlongDecimal(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  return negative ? INT64_MIN : INT64_MAX;
}

}  // namespace

int32_t ClampSpinValue(int64_t value, int32_t min, int32_t max) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, min, max));
}

int32_t SpinValueFromText(std::string_view text, int32_t min, int32_t max) {
  if (const auto number = ParseInteger(text)) return ClampSpinValue(*number, min, max);
  if (const auto overlong = OverlongDecimal(text)) return ClampSpinValue(*overlong, min, max);
  return ClampSpinValue(1, min, max);
}

}  // namespace saver
