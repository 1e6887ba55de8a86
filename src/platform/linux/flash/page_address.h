#pragma once

namespace saver::linux_platform {

// The player page and everything it reads come through this URI scheme.
inline constexpr char kPageScheme[] = "flashsaver";
inline constexpr char kPageOrigin[] = "flashsaver://player/";
inline constexpr char kPageUri[] = "flashsaver://player/index.html";

}  // namespace saver::linux_platform
