#pragma once

#include <gdk/gdk.h>

#include <cstdint>
#include <optional>

namespace saver::linux_platform {

// An input event in Win32's vocabulary: the message number and its two parameters, as the
// player's message filter expects them.
struct Win32Input {
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

// The virtual-key code of a key symbol; letters and digits by their upper-case character,
// 0 for a key Windows has no code for.
uint32_t VirtualKeyFromKeyval(guint keyval);

// Translates a keyboard or mouse event. Mouse positions are made relative to the client
// area whose top-left corner is at (originX, originY) on the root window. Events that are
// not input (exposure, focus, crossing, ...) give nullopt.
std::optional<Win32Input> TranslateGdkEvent(const GdkEvent& event, int originX, int originY);

}  // namespace saver::linux_platform
