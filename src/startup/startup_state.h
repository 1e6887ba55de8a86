#pragma once

#include <cstdint>

#include "platform/geometry.h"

namespace saver {

enum TSaverMode : int32_t { smConfigure, smFullScreen, smPreview, smChangePassword };

// Written only while the command line is parsed.
struct TStartupState {
  TSaverMode SaverMode = smConfigure;
  int32_t ParentWindow = 0;
  WindowHandle PreviousForeground = 0;
};

}  // namespace saver
