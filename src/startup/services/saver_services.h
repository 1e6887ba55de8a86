#pragma once

#include <cstdint>
#include <string>

#include "platform/geometry.h"
#include "platform/registry.h"
#include "platform/system_api.h"
#include "startup/services/services_state.h"
#include "startup/startup_state.h"

namespace saver {

// The program's contact with the system's screen-saver machinery. None of these lets an error
// out: each answers so that the saver can go on or close normally.

// Full path of a password library in the system directory ("MPR.DLL", "PASSWORD.CPL"): the
// bare file name when the directory cannot be read or the system has no password libraries. A
// directory ending in a separator gets no second one.
std::string PasswordLibraryPath(ISystemApi& system, const std::string& fileName);

// The system's password-change dialog, owned by startup.ParentWindow. The dialog's result,
// or -1 when the system has no password libraries, or the library or its export is missing.
int32_t ChangeSaverPassword(ISystemApi& system, const TStartupState& startup);

// True when the saver may close: no password in use, the check cannot be made, or the right
// password was given. manageCursor: show the cursor around the prompt.
bool VerifySaverPassword(ISystemApi& system, IRegistry& registry, WindowHandle window,
                         bool manageCursor);

// Sets the screen-saver-running flag (cleared when stopping) and, with manageCursor, moves the
// cursor display count one step (down while running, up when stopping).
void SetSaverRunning(ISystemApi& system, bool stopping, bool manageCursor);

// mute: remembers the wave-out volume in state and silences it; otherwise restores it.
void MuteWaveOut(ISystemApi& system, TServicesState& state, bool mute);

}  // namespace saver
