#include "platform/win32/app/preview_window.h"

#include "platform/win32/base/windows_api.h"

#include <commctrl.h>

#include "platform/win32/app/message_loop.h"

namespace saver::win32_platform {
namespace {

constexpr char kClassName[] = "FlashSaverPreview";

}  // namespace

PreviewWindow::PreviewWindow(HWND applicationWindow) : applicationWindow_(applicationWindow) {
  RegisterWindowClass(kClassName, &PreviewWindow::WindowProc,
                      static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

PreviewWindow::~PreviewWindow() {
  if (window_ && IsWindow(window_)) DestroyWindow(window_);
}

void PreviewWindow::Run(const PreviewFormFactory& createForm) {
  form_ = createForm(*this);
  const auto parent = reinterpret_cast<HWND>(form_->ParentWindow());
  if (parent && !IsWindow(parent)) return;  // no preview area to show in
  const TFormWindow designed = form_->Window();
  DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS;
  if (parent) style |= WS_CHILD;
  // A top-level preview is owned by the hidden application window, which carries the
  // program's taskbar button; so it shows none of its own.
  window_ =
      CreateWindowExA(0, kClassName, designed.Caption.c_str(), style, designed.Left, designed.Top,
                      designed.Width, designed.Height, parent ? parent : applicationWindow_,
                      nullptr, GetModuleHandleA(nullptr), this);
  if (!window_) return;
  form_->FormCreate();
  const TFormWindow placed = form_->Window();
  SetWindowPos(window_, nullptr, placed.Left, placed.Top, placed.Width, placed.Height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  form_->FormShow();
  AddHints();
  ShowWindow(window_, parent ? SW_SHOWNA : SW_SHOWNORMAL);
  RunMessageLoop(done_, nullptr);
}

void PreviewWindow::AddHints() {
  hints_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX, 0, 0,
                           0, 0, window_, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!hints_) return;
  HDC dc = GetDC(window_);
  UINT id = 1;
  for (TControl* control : form_->Controls()) {
    if (!control->ShowHint || control->Hint.empty() || !control->Visible) continue;
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = id++;
    tool.rect = LabelRect(dc, fonts_, *control);
    tool.lpszText = const_cast<char*>(control->Hint.c_str());
    SendMessageA(hints_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  }
  ReleaseDC(window_, dc);
}

LRESULT CALLBACK PreviewWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  auto* self = WindowObject<PreviewWindow>(window, message, lParam);
  if (message == WM_NCDESTROY) SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  if (!self || message == WM_NCDESTROY || (self->window_ && self->window_ != window)) {
    return DefWindowProcA(window, message, wParam, lParam);
  }
  if (!self->window_) self->window_ = window;
  return self->OnMessage(message, wParam, lParam);
}

LRESULT PreviewWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SETCURSOR: {
      POINT point;
      GetCursorPos(&point);
      ScreenToClient(window_, &point);
      if (LOWORD(lParam) == HTCLIENT && LinkAt(point)) {
        SetCursor(LoadCursorA(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    }
    case WM_LBUTTONUP: {
      const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (TControl* link = LinkAt(point)) form_->Click(*link);
      return 0;
    }
    case WM_DESTROY:
      // Also when the preview area goes and takes this window with it.
      window_ = nullptr;
      done_ = true;
      PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window_, message, wParam, lParam);
}

void PreviewWindow::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  const COLORREF background = ToColorRef(form_->Window().Color);
  for (TControl* control : form_->Controls()) PaintLabel(dc, fonts_, *control, background);
  EndPaint(window_, &paint);
}

TControl* PreviewWindow::LinkAt(POINT point) {
  HDC dc = GetDC(window_);
  TControl* found = nullptr;
  for (TControl* control : form_->Controls()) {
    if (!control->IsLink || !control->Visible) continue;
    const RECT rect = LabelRect(dc, fonts_, *control);
    if (PtInRect(&rect, point)) found = control;
  }
  ReleaseDC(window_, dc);
  return found;
}

int32_t PreviewWindow::ClientWidth() {
  RECT rect{};
  GetClientRect(window_, &rect);
  return rect.right - rect.left;
}

int32_t PreviewWindow::ClientHeight() {
  RECT rect{};
  GetClientRect(window_, &rect);
  return rect.bottom - rect.top;
}

TRect PreviewWindow::GetWindowRect(WindowHandle window) {
  RECT rect{};
  ::GetWindowRect(reinterpret_cast<HWND>(window), &rect);
  return TRect{rect.left, rect.top, rect.right, rect.bottom};
}

void PreviewWindow::HideTaskbarButton() {
  ShowWindow(applicationWindow_, SW_HIDE);
}

}  // namespace saver::win32_platform
