#pragma once

#include "platform/win32/base/windows_api.h"

#include <map>
#include <string>
#include <tuple>

#include "platform/control_model.h"

namespace saver::win32_platform {

// A color of the model as GDI takes it; system colors (high bit set) resolved.
COLORREF ToColorRef(TColor color);

// The fonts the models name, made once each and deleted with the cache.
class FontCache {
 public:
  FontCache() = default;
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  HFONT Get(const TFont& font);

 private:
  std::map<std::tuple<std::string, int32_t, bool, bool>, HFONT> fonts_;
};

// Where a label lies in its parent's client area: its designed rectangle, or the size of its
// text for an auto-sized label.
RECT LabelRect(HDC dc, FontCache& fonts, const TControl& label);

// Draws a label (windowless, like the form framework's labels): its text, and its own
// background unless it is transparent or parentBackground stands for its parent's color.
void PaintLabel(HDC dc, FontCache& fonts, const TControl& label, COLORREF parentBackground);

}  // namespace saver::win32_platform
