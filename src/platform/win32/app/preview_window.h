#pragma once

#include "platform/win32/base/windows_api.h"

#include <memory>

#include "platform/preview_host.h"
#include "platform/win32/dialog/form_paint.h"
#include "platform/window_factory.h"

namespace saver::win32_platform {

// The preview: a window drawn from the preview's model, created as a WS_CHILD of ParentWindow
// and placed as the model computes, or a top-level window owned by the application's hidden
// window when that is 0. It ends the program when its parent destroys it, so that the
// single-instance mutex is released for the next preview.
class PreviewWindow final : public IPreviewHost {
 public:
  explicit PreviewWindow(HWND applicationWindow);
  ~PreviewWindow() override;
  PreviewWindow(const PreviewWindow&) = delete;
  PreviewWindow& operator=(const PreviewWindow&) = delete;

  // Builds the model on this window, creates, places and shows the window and dispatches
  // messages until the window is destroyed; returns at once when the parent does not exist.
  void Run(const PreviewFormFactory& createForm);

  int32_t ClientWidth() override;
  int32_t ClientHeight() override;
  TRect GetWindowRect(WindowHandle window) override;
  void HideTaskbarButton() override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  TControl* LinkAt(POINT point);
  void AddHints();

  HWND applicationWindow_;
  HWND window_ = nullptr;
  HWND hints_ = nullptr;
  std::unique_ptr<IPreviewForm> form_;
  FontCache fonts_;
  bool done_ = false;
};

}  // namespace saver::win32_platform
