#pragma once

// Resources of the .scr (also read by the resource compiler).
#define kSaverIcon 1
#define kSkinBitmap 100
#define kDescriptionString 1
