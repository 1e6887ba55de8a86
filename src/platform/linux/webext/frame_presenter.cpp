/*
 * Gives the player page a script object, saverFrames, with two calls: present copies a frame from
 * an ArrayBuffer into a shared-memory frame and shows it in the child window, and hide unmaps that
 * window. ShowIn opens the window once and adds a main-loop watch on its X connection's
 * descriptor, so the window's events are handled without a thread of its own. Present keeps one
 * frame and reuses it while the size stays the same, and makes a new one when the size changes.
 * Every present call fails until ShowIn has opened a window.
 */
#include "platform/linux/webext/frame_presenter.h"

#include <glib-unix.h>

#include <cstring>
#include <utility>
#include <vector>

namespace saver::linux_platform {

namespace {

enum class PixelOrder { BlueGreenRed, RedGreenBlue, Unknown };

// VideoFrame's names for 32-bit pixels.
PixelOrder OrderNamed(const char* name) {
  // Both 32-bit names with blue first map to one order; the fourth byte, alpha or padding, is
  // copied unchanged either way.
  for (const char* bgr : {"BGRA", "BGRX"}) {
    if (std::strcmp(name, bgr) == 0) return PixelOrder::BlueGreenRed;
  }
  for (const char* rgb : {"RGBA", "RGBX"}) {
    if (std::strcmp(name, rgb) == 0) return PixelOrder::RedGreenBlue;
  }
  return PixelOrder::Unknown;
}

// Swaps bytes 0 and 2 of each 4-byte pixel, so R,G,B,A = 10,20,30,255 becomes 30,20,10,255; a
// trailing partial pixel is left unwritten.
void CopySwappingRedAndBlue(uint8_t* to, const uint8_t* from, size_t size) {
  for (size_t i = 0; i + 3 < size; i += 4) {
    to[i] = from[i + 2];
    to[i + 1] = from[i + 1];
    to[i + 2] = from[i];
    to[i + 3] = from[i + 3];
  }
}

// The parameter types tell JavaScriptCore how to convert the script's arguments, and self reaches
// the callback as its last argument; the object's property keeps the function alive once this
// reference is dropped.
void DefineFunction(JSCValue* object, const char* name, GCallback callback, gpointer self,
                    GType returns, std::vector<GType> parameters) {
  JSCValue* function =
      jsc_value_new_functionv(jsc_value_get_context(object), name, callback, self, nullptr, returns,
                              static_cast<guint>(parameters.size()), parameters.data());
  jsc_value_object_set_property(object, name, function);
  g_object_unref(function);
}

}  // namespace

FramePresenter::FramePresenter(std::string display) : display_(std::move(display)) {}

bool FramePresenter::ShowIn(uint32_t parent) {
  // A second call keeps the first window and ignores the new parent.
  if (window_) return true;
  window_ = XFrameWindow::Open(display_, parent);
  if (!window_) return false;
  // The watch runs whenever the connection has data, and G_SOURCE_CONTINUE keeps it installed; the
  // destructor removes it by watch_.
  watch_ = g_unix_fd_add(
      window_->FileDescriptor(), G_IO_IN,
      [](gint, GIOCondition, gpointer self) -> gboolean {
        static_cast<FramePresenter*>(self)->window_->HandleEvents();
        return G_SOURCE_CONTINUE;
      },
      this);
  return true;
}

FramePresenter::~FramePresenter() {
  if (watch_ != 0) g_source_remove(watch_);
}

void FramePresenter::Expose(JSCContext* context) {
  JSCValue* api = jsc_value_new_object(context, nullptr, nullptr);
  // The six types match PresentCall's parameters in order: the raw buffer value, the pixel order's
  // name, then left, top, width and height.
  DefineFunction(api, "present", G_CALLBACK(&PresentCall), this, G_TYPE_BOOLEAN,
                 {JSC_TYPE_VALUE, G_TYPE_STRING, G_TYPE_INT, G_TYPE_INT, G_TYPE_INT, G_TYPE_INT});
  DefineFunction(api, "hide", G_CALLBACK(&HideCall), this, G_TYPE_NONE, {});
  jsc_context_set_value(context, "saverFrames", api);
  g_object_unref(api);
}

gboolean FramePresenter::PresentCall(JSCValue* buffer, char* order, int left, int top, int width,
                                     int height, gpointer self) {
  return static_cast<FramePresenter*>(self)->Present(buffer, order, left, top, width, height);
}

void FramePresenter::HideCall(gpointer self) {
  auto* presenter = static_cast<FramePresenter*>(self);
  // Before ShowIn there is no window, so hide does nothing.
  if (presenter->window_) presenter->window_->Hide();
}

// The page's buffer lives in the script engine's own heap, which cannot be shared with the X
// server, so the frame is copied once more into shared memory.
bool FramePresenter::Present(JSCValue* buffer, const char* order, int left, int top, int width,
                             int height) {
  // A missing or unknown order name makes present fail.
  PixelOrder pixelOrder = order != nullptr ? OrderNamed(order) : PixelOrder::Unknown;
  if (!window_ || pixelOrder == PixelOrder::Unknown || buffer == nullptr ||
      !jsc_value_is_array_buffer(buffer)) {
    return false;
  }
  // A new size replaces frame_; when NewFrame fails, frame_ becomes null, so the next call tries
  // again.
  if (!frame_ || frame_->width != width || frame_->height != height) {
    frame_ = window_->NewFrame(width, height);
    if (!frame_) return false;
  }
  gsize size = 0;
  const auto* pixels = static_cast<const uint8_t*>(jsc_value_array_buffer_get_data(buffer, &size));
  // The buffer must hold at least Size() bytes; anything beyond that is ignored.
  if (pixels == nullptr || size < frame_->Size()) return false;
  // Open accepts only windows whose pixels have blue in the lowest byte, so BGR frames copy as
  // they are.
  if (pixelOrder == PixelOrder::BlueGreenRed) {
    std::memcpy(frame_->pixels, pixels, frame_->Size());
  } else {
    CopySwappingRedAndBlue(frame_->pixels, pixels, frame_->Size());
  }
  return window_->Present(frame_, left, top);
}

}  // namespace saver::linux_platform
