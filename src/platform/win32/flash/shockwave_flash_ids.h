#pragma once

#include <windows.h>

namespace saver::win32_platform {

// The Shockwave Flash control's class, its main (dual) interface, and the dispatch identifiers
// of the properties the player uses: what the control and the tests' stand-in for it share.
inline constexpr CLSID kShockwaveFlashClass = {
    0xD27CDB6E, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr IID kShockwaveFlashInterface = {
    0xD27CDB6C, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

inline constexpr DISPID kMovie = 102;
inline constexpr DISPID kQuality = 105;
inline constexpr DISPID kFrameNum = 107;
inline constexpr DISPID kScaleMode = 120;
inline constexpr DISPID kAlignMode = 121;
inline constexpr DISPID kBackgroundColor = 123;
inline constexpr DISPID kTotalFrames = 124;

}  // namespace saver::win32_platform
