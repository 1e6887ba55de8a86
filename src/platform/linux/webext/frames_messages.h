#pragma once

namespace saver::linux_platform {

// What the program tells the web module. The initialization data is the X display's name and
// the player window's id ("(st)"), the id 0 while the window is still being made; this message
// then names the window once it exists (a "t").
constexpr char kPlayerWindowMessage[] = "player-window";

}  // namespace saver::linux_platform
