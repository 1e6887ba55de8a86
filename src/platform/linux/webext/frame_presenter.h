#pragma once

#include <jsc/jsc.h>

#include <memory>

#include "platform/linux/webext/x_frame_window.h"

namespace saver::linux_platform {

// What the player page reaches as window.saverFrames: a call that shows a canvas frame copied
// into an ArrayBuffer, and one that takes it off the screen.
class FramePresenter {
 public:
  explicit FramePresenter(std::unique_ptr<XFrameWindow> window);
  ~FramePresenter();
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;

  // Adds saverFrames to the page's global object.
  void Expose(JSCContext* context);

 private:
  static gboolean PresentCall(JSCValue* buffer, char* order, int left, int top, int width,
                              int height, gpointer self);
  static void HideCall(gpointer self);
  bool Present(JSCValue* buffer, const char* order, int left, int top, int width, int height);

  std::unique_ptr<XFrameWindow> window_;
  std::shared_ptr<SharedFrame> frame_;
  unsigned watch_ = 0;
};

}  // namespace saver::linux_platform
