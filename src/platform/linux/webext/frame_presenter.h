#pragma once

#include <jsc/jsc.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/linux/webext/x_frame_window.h"

namespace saver::linux_platform {

// What the player page reaches as window.saverFrames: a call that shows a canvas frame copied
// into an ArrayBuffer, and one that takes it off the screen. The web process starts before the
// player window exists, so the window may come later (ShowIn); until it has, no frame is shown
// and the page leaves drawing to the web view.
class FramePresenter {
 public:
  explicit FramePresenter(std::string display);
  ~FramePresenter();
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;

  // Frames go into a child window of parent from now on. False when it cannot be made there.
  bool ShowIn(uint32_t parent);

  // Adds saverFrames to the page's global object.
  void Expose(JSCContext* context);

 private:
  static gboolean PresentCall(JSCValue* buffer, char* order, int left, int top, int width,
                              int height, gpointer self);
  static void HideCall(gpointer self);
  bool Present(JSCValue* buffer, const char* order, int left, int top, int width, int height);

  std::string display_;
  std::unique_ptr<XFrameWindow> window_;
  std::shared_ptr<SharedFrame> frame_;
  unsigned watch_ = 0;
};

}  // namespace saver::linux_platform
