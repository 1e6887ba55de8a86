#pragma once

#include <xcb/xcb.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace saver::linux_platform {

// One X connection, closed when the last window or frame using it is gone.
struct XConnection {
  xcb_connection_t* connection = nullptr;
  ~XConnection();
};

// Pixels in shared memory that the X server reads straight from: 32 bits per pixel in the
// server's byte order (blue, green, red, unused on every little-endian X server).
struct SharedFrame {
  std::shared_ptr<XConnection> x;
  uint32_t segment = 0;
  uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  size_t Size() const { return static_cast<size_t>(width) * height * 4; }
  ~SharedFrame();
};

// A child window of the player window that shows frames put into shared memory. It takes no
// input: pointer events fall through to the web view beneath it.
class XFrameWindow {
 public:
  // Null when the display cannot be reached, lacks shared memory or shapes, or the parent's
  // pixels are not 32-bit blue-green-red; the caller then draws some other way.
  static std::unique_ptr<XFrameWindow> Open(const std::string& display, uint32_t parent);
  ~XFrameWindow();

  static constexpr int kMaxSide = 8192;
  std::shared_ptr<SharedFrame> NewFrame(int width, int height);
  // Shows the frame with its top left corner at (left, top) of the parent. False once the
  // window is unusable (the parent is gone, the server refused a request).
  bool Present(const std::shared_ptr<SharedFrame>& frame, int left, int top);
  void Hide();
  bool Broken() const { return broken_; }

  // For the owner's main loop: the connection's descriptor, and what to do when it is readable.
  int FileDescriptor() const;
  void HandleEvents();

 private:
  XFrameWindow(std::shared_ptr<XConnection> x, uint32_t window, uint32_t gc, uint8_t depth);
  void Place(int left, int top, int width, int height);
  bool Put(const SharedFrame& frame);
  // True for an exposure: the shown frame must be drawn again.
  bool HandleEvent(const xcb_generic_event_t& event);

  std::shared_ptr<XConnection> x_;
  uint32_t window_;
  uint32_t gc_;
  uint8_t depth_;
  bool mapped_ = false;
  bool broken_ = false;
  int left_ = 0, top_ = 0, width_ = 1, height_ = 1;
  std::shared_ptr<SharedFrame> shown_;  // drawn again when the window is exposed
};

}  // namespace saver::linux_platform
