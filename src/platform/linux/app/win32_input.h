#pragma once

#include <gdk/gdk.h>

#include <cstdint>
#include <optional>

#include "platform/window_messages.h"

namespace saver::linux_platform {

// The virtual-key code of a key symbol; letters and digits by their upper-case character,
// 0 for a key Windows has no code for.
uint32_t VirtualKeyFromKeyval(guint keyval);

// Translates a keyboard or mouse event into the message Windows would give the player's filter.
// Mouse positions are made relative to the client area whose top-left corner is at (originX,
// originY) on the root window. Events that are not input (exposure, focus, crossing, ...) give
// nullopt.
std::optional<TMessage> TranslateGdkEvent(const GdkEvent& event, int originX, int originY);

}  // namespace saver::linux_platform
