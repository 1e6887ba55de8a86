#include "platform/win32/dialog/flat_panel.h"

#include "platform/win32/app/message_loop.h"

namespace saver::win32_platform {
namespace {

constexpr char kClassName[] = "FlashSaverPanel";

}  // namespace

FlatPanel::FlatPanel(HWND parent, HWND dialog, const TControl& control, RECT place,
                     FontCache& fonts, std::vector<const TControl*> labels)
    : dialog_(dialog), control_(control), fonts_(fonts), labels_(std::move(labels)) {
  RegisterWindowClass(kClassName, &FlatPanel::WindowProc, nullptr);
  window_ = CreateWindowExA(WS_EX_CONTROLPARENT, kClassName, control.Caption.c_str(),
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, place.left, place.top,
                            place.right - place.left, place.bottom - place.top, parent, nullptr,
                            GetModuleHandleA(nullptr), this);
}

FlatPanel::~FlatPanel() {
  if (window_) {
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

LRESULT CALLBACK FlatPanel::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = WindowObject<FlatPanel>(window, message, lParam);
  if (!self) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // painted whole in WM_PAINT
    case WM_PAINT:
      self->window_ = window;
      self->Paint();
      return 0;
    // The children's news is the dialog's.
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return SendMessageA(self->dialog_, message, wParam, lParam);
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void FlatPanel::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  RECT client;
  GetClientRect(window_, &client);
  const COLORREF background = ToColorRef(control_.Color);
  HBRUSH fill = CreateSolidBrush(background);
  FillRect(dc, &client, fill);
  DeleteObject(fill);
  if (control_.Kind == TControlKind::GroupBox) {
    HGDIOBJ oldFont = SelectObject(dc, fonts_.Get(control_.Font));
    SIZE text{};
    GetTextExtentPoint32A(dc, control_.Caption.c_str(), static_cast<int>(control_.Caption.size()),
                          &text);
    // The border runs through the middle of the caption's line, broken where the caption is.
    RECT border{0, text.cy / 2, client.right, client.bottom};
    HBRUSH line = CreateSolidBrush(ToColorRef(control_.BorderColor));
    FrameRect(dc, &border, line);
    DeleteObject(line);
    RECT gap{6, 0, 6 + text.cx + 4, text.cy};
    HBRUSH gapFill = CreateSolidBrush(background);
    FillRect(dc, &gap, gapFill);
    DeleteObject(gapFill);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(control_.Font.Color));
    TextOutA(dc, 8, 0, control_.Caption.c_str(), static_cast<int>(control_.Caption.size()));
    SelectObject(dc, oldFont);
  }
  for (const TControl* label : labels_) PaintLabel(dc, fonts_, *label, background);
  EndPaint(window_, &paint);
}

}  // namespace saver::win32_platform
