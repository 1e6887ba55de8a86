#pragma once

#include <string_view>

namespace saver::linux_platform {

// The page the web view shows: it hosts one Ruffle player and talks to the control through
// the "saver" message handler ("ready", "<generation> frame <n>", "<generation> loaded",
// "<generation> failed") and the functions saverConfigure, saverLoad, saverStop
// and saverPlay.
std::string_view PlayerPage();

}  // namespace saver::linux_platform
