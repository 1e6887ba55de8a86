#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace saver::linux_platform {

// The X window a screen-saver daemon gives the program to play in, as xscreensaver and the
// daemons that follow it do: the id after "-window-id" (or "--window-id") as the first
// argument, else $XSCREENSAVER_WINDOW (xscreensaverWindow, nullptr when unset). nullopt when
// neither gives one; "-root" alone gives none, so that it plays as a screen saver of its own.
std::optional<WindowHandle> DaemonWindow(const std::vector<std::string>& arguments,
                                         const char* xscreensaverWindow);

// A window id as daemons write it: decimal digits, or hexadecimal after "0x" or "0X". nullopt
// for anything else, for 0 and for a value beyond 32 bits (X ids have 29).
std::optional<WindowHandle> ParseWindowId(std::string_view text);

}  // namespace saver::linux_platform
