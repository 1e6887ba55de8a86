#pragma once

// <windows.h> for this platform. The seam names a few operations like the system's functions
// that <windows.h> turns into macros (ChooseColorA, ...); the macros go, so both spellings
// mean what they say. Call the system's functions by their "A" names.
#include <windows.h>

#undef ChooseColor
#undef GetSystemDirectory
#undef LoadLibrary
#undef ReplaceFile
