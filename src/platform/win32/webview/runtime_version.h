#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace saver::win32_platform {

// A WebView2 runtime's version, four whole numbers as in "120.0.2210.91".
struct RuntimeVersion {
  std::array<uint32_t, 4> parts{};
  auto operator<=>(const RuntimeVersion&) const = default;
};

// The oldest runtime Microsoft's loader accepts.
inline constexpr RuntimeVersion kOldestRuntime{{86, 0, 616, 0}};

// Exactly four whole numbers joined by dots; nullopt for anything else.
std::optional<RuntimeVersion> ParseRuntimeVersion(std::wstring_view text);

}  // namespace saver::win32_platform
