#include "platform/win32/dialog/form_paint.h"

namespace saver::win32_platform {
namespace {

UINT TextFormat(const TControl& label) {
  UINT format = label.WordWrap ? DT_WORDBREAK : DT_SINGLELINE;
  if (label.Alignment == TAlignment::RightJustify) format |= DT_RIGHT;
  return format;
}

}  // namespace

COLORREF ToColorRef(TColor color) {
  const auto value = static_cast<uint32_t>(color);
  if (value & 0x80000000u) return GetSysColor(static_cast<int>(value & 0xFFu));
  return static_cast<COLORREF>(value & 0x00FFFFFFu);
}

FontCache::~FontCache() {
  for (auto& entry : fonts_) DeleteObject(entry.second);
}

HFONT FontCache::Get(const TFont& font) {
  const auto key = std::make_tuple(font.Name, font.Height, font.Bold, font.Underline);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second;
  // A negative height asks for that character height in pixels.
  HFONT made = CreateFontA(-font.Height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE,
                           font.Underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, font.Name.c_str());
  fonts_[key] = made;
  return made;
}

RECT LabelRect(HDC dc, FontCache& fonts, const TControl& label) {
  RECT rect{label.Left, label.Top, label.Left + label.Width, label.Top + label.Height};
  if (!label.AutoSize) return rect;
  HGDIOBJ old = SelectObject(dc, fonts.Get(label.Font));
  RECT measured{0, 0, 0, 0};
  DrawTextA(dc, label.Caption.c_str(), -1, &measured, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, old);
  rect.right = rect.left + (measured.right - measured.left);
  rect.bottom = rect.top + (measured.bottom - measured.top);
  return rect;
}

void PaintLabel(HDC dc, FontCache& fonts, const TControl& label, COLORREF parentBackground) {
  if (!label.Visible) return;
  RECT rect = LabelRect(dc, fonts, label);
  if (!label.Transparent) {
    HBRUSH brush = CreateSolidBrush(label.ParentColor ? parentBackground : ToColorRef(label.Color));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
  }
  HGDIOBJ old = SelectObject(dc, fonts.Get(label.Font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, label.Enabled ? ToColorRef(label.Font.Color) : GetSysColor(COLOR_GRAYTEXT));
  DrawTextA(dc, label.Caption.c_str(), -1, &rect, TextFormat(label));
  SelectObject(dc, old);
}

}  // namespace saver::win32_platform
