#pragma once

#include <cstdint>
#include <string_view>

namespace saver {

// The whole-number spin field's rule: a value outside min..max is pulled to the nearer bound.
int32_t ClampSpinValue(int64_t value, int32_t min, int32_t max);

// What the field's text reads as: text that is not a whole number (an empty field, too)
// reads as 1, then the value is pulled into min..max.
int32_t SpinValueFromText(std::string_view text, int32_t min, int32_t max);

}  // namespace saver
