#pragma once

#include "platform/win32/base/windows_api.h"

#include <functional>
#include <vector>

#include "platform/control_model.h"
#include "platform/win32/dialog/form_paint.h"

namespace saver::win32_platform {

// A child window that holds other controls: a flat group box (its caption and a one-pixel
// border in the model's color) or a page of a page control. It draws the windowless labels
// that lie on it, and hands its children's notifications to the dialog window.
class FlatPanel {
 public:
  // control: the group box or tab sheet; labels: the labels whose parent it is.
  FlatPanel(HWND parent, HWND dialog, const TControl& control, RECT place, FontCache& fonts,
            std::vector<const TControl*> labels);
  ~FlatPanel();
  FlatPanel(const FlatPanel&) = delete;
  FlatPanel& operator=(const FlatPanel&) = delete;

  HWND Window() const { return window_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();

  HWND dialog_;
  const TControl& control_;
  FontCache& fonts_;
  std::vector<const TControl*> labels_;
  HWND window_ = nullptr;
};

}  // namespace saver::win32_platform
