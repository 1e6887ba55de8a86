/*
 * Shows frames in a child window of a given X window through its own XCB connection, using the
 * MIT-SHM and SHAPE extensions. Open makes the window only when the parent's visual stores 32-bit
 * true-color pixels with blue in the lowest byte. The window starts unmapped and takes no input.
 * NewFrame makes System V shared-memory segments that the server attaches. Present places and maps
 * the window, then puts the frame's image and waits for the server's answer. XConnection is shared
 * between the window and its frames, so a frame can still detach its segment after the window is
 * gone. A failed request or an X error sets broken_, after which frames are refused.
 */
#include "platform/linux/webext/x_frame_window.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shape.h>
#include <xcb/shm.h>

#include <cstdio>
#include <cstdlib>

namespace saver::linux_platform {

namespace {

// XCB hands out replies allocated with malloc, so free releases them.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// xcb_request_check blocks until the server has handled the request; only the error pointer's
// nullness is used after it is freed.
bool Failed(xcb_connection_t* c, xcb_void_cookie_t cookie) {
  xcb_generic_error_t* error = xcb_request_check(c, cookie);
  std::free(error);
  return error != nullptr;
}

bool HasExtension(xcb_connection_t* c, xcb_extension_t* extension) {
  const xcb_query_extension_reply_t* data = xcb_get_extension_data(c, extension);
  return data != nullptr && data->present;
}

// True color, 32 bits a pixel, blue in the lowest byte: the order a canvas frame comes in.
bool IsBlueGreenRed32(const xcb_setup_t* setup, uint8_t depth, xcb_visualid_t visual) {
  // The byte order must be least-significant-first, or blue would not be the lowest byte in
  // memory.
  if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
  bool thirtyTwoBits = false;
  // The last pixmap format with this depth decides; for example, depth 24 stored in 32 bits a
  // pixel passes.
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
    if (f.data->depth == depth) thirtyTwoBits = f.data->bits_per_pixel == 32;
  }
  if (!thirtyTwoBits) return false;
  // The first visual with this id, on any screen, decides.
  for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s)) {
    for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d)) {
      for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
        if (v.data->visual_id != visual) continue;
        return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xff0000 &&
               v.data->green_mask == 0xff00 && v.data->blue_mask == 0xff;
      }
    }
  }
  return false;
}

}  // namespace

XConnection::~XConnection() {
  if (connection != nullptr) xcb_disconnect(connection);
}

SharedFrame::~SharedFrame() {
  // A segment id of 0 means the server never attached the segment; once the connection has failed,
  // nothing can be sent. The process's own mapping is detached either way.
  if (segment != 0 && !xcb_connection_has_error(x->connection)) {
    xcb_shm_detach(x->connection, segment);
    xcb_flush(x->connection);
  }
  if (pixels != nullptr) shmdt(pixels);
}

std::unique_ptr<XFrameWindow> XFrameWindow::Open(const std::string& display, uint32_t parent) {
  // Shared with every frame, so the connection outlives the window while frames remain.
  auto x = std::make_shared<XConnection>();
  // An empty name lets xcb take the display from the DISPLAY environment variable.
  x->connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
  xcb_connection_t* c = x->connection;
  if (xcb_connection_has_error(c) || !HasExtension(c, &xcb_shm_id) ||
      !HasExtension(c, &xcb_shape_id)) {
    return nullptr;
  }
  Reply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, parent), nullptr), &std::free);
  Reply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, parent), nullptr),
      &std::free);
  // The child copies its parent's depth and visual, so checking the parent's visual checks the
  // child's.
  if (!geometry || !attributes ||
      !IsBlueGreenRed32(xcb_get_setup(c), geometry->depth, attributes->visual)) {
    return nullptr;
  }
  uint32_t window = xcb_generate_id(c);
  // No background: nothing is painted between a map and the first frame.
  const uint32_t windowValues[] = {XCB_BACK_PIXMAP_NONE, XCB_EVENT_MASK_EXPOSURE};
  // Created 1 by 1 at the origin and unmapped; Place gives it its real geometry at the first
  // Present.
  if (Failed(c, xcb_create_window_checked(c, XCB_COPY_FROM_PARENT, window, parent, 0, 0, 1, 1, 0,
                                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                                          XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, windowValues))) {
    return nullptr;
  }
  constexpr char kName[] = "Flash frames";
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      sizeof kName - 1, kName);
  // An empty input shape: the movie beneath still gets the pointer.
  xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, window,
                       0, 0, 0, nullptr);
  // With graphics exposures off, putting images queues no GraphicsExpose or NoExpose events.
  uint32_t gc = xcb_generate_id(c);
  const uint32_t gcValues[] = {0};
  if (Failed(c, xcb_create_gc_checked(c, gc, window, XCB_GC_GRAPHICS_EXPOSURES, gcValues))) {
    return nullptr;
  }
  return std::unique_ptr<XFrameWindow>(new XFrameWindow(std::move(x), window, gc, geometry->depth));
}

XFrameWindow::XFrameWindow(std::shared_ptr<XConnection> x, uint32_t window, uint32_t gc,
                           uint8_t depth)
    : x_(std::move(x)), window_(window), gc_(gc), depth_(depth) {}

XFrameWindow::~XFrameWindow() {
  // Releasing the last shown frame here detaches its segment while the window still exists.
  shown_.reset();
  xcb_connection_t* c = x_->connection;
  if (xcb_connection_has_error(c)) return;
  xcb_free_gc(c, gc_);
  xcb_destroy_window(c, window_);
  xcb_flush(c);
}

std::shared_ptr<SharedFrame> XFrameWindow::NewFrame(int width, int height) {
  // Sides must lie from 1 to kMaxSide; a broken window makes no frames.
  if (broken_ || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return nullptr;
  auto frame = std::make_shared<SharedFrame>();
  frame->x = x_;
  frame->width = width;
  frame->height = height;
  // Readable and writable by the owner only.
  int id = shmget(IPC_PRIVATE, frame->Size(), IPC_CREAT | 0600);
  if (id < 0) return nullptr;
  void* memory = shmat(id, nullptr, 0);
  // shmat signals failure with (void*)-1; pixels then stays null and attached is false.
  if (memory != reinterpret_cast<void*>(-1)) frame->pixels = static_cast<uint8_t*>(memory);
  xcb_connection_t* c = x_->connection;
  uint32_t segment = xcb_generate_id(c);
  // The final 1 attaches the segment read-only on the server's side.
  bool attached = frame->pixels != nullptr && !Failed(c, xcb_shm_attach_checked(c, segment, id, 1));
  // Off the system's list at once: the segment lives while someone has it attached.
  shmctl(id, IPC_RMID, nullptr);
  if (!attached) return nullptr;
  frame->segment = segment;
  return frame;
}

bool XFrameWindow::Present(const std::shared_ptr<SharedFrame>& frame, int left, int top) {
  // A frame made over another connection names a segment this connection does not know.
  if (broken_ || !frame || frame->x != x_) return false;
  Place(left, top, frame->width, frame->height);
  // Kept so that HandleEvents can put it again after an exposure.
  shown_ = frame;
  return Put(*frame);
}

void XFrameWindow::Place(int left, int top, int width, int height) {
  xcb_connection_t* c = x_->connection;
  // A frame with the same place and size as the last one sends no configure request.
  if (left != left_ || top != top_ || width != width_ || height != height_) {
    const uint32_t values[] = {static_cast<uint32_t>(left), static_cast<uint32_t>(top),
                               static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    xcb_configure_window(c, window_,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    left_ = left, top_ = top, width_ = width, height_ = height;
  }
  // Raised above its siblings and then mapped, on the first Present and on the first after each
  // Hide.
  if (!mapped_) {
    const uint32_t above[] = {XCB_STACK_MODE_ABOVE};
    xcb_configure_window(c, window_, XCB_CONFIG_WINDOW_STACK_MODE, above);
    xcb_map_window(c, window_);
    mapped_ = true;
  }
}

bool XFrameWindow::Put(const SharedFrame& frame) {
  xcb_connection_t* c = x_->connection;
  auto w = static_cast<uint16_t>(frame.width), h = static_cast<uint16_t>(frame.height);
  // Waiting for the answer also means the server has read the pixels, so the caller may
  // overwrite them with the next frame.
  if (Failed(c, xcb_shm_put_image_checked(c, window_, gc_, w, h, 0, 0, w, h, 0, 0, depth_,
                                          XCB_IMAGE_FORMAT_Z_PIXMAP, 0, frame.segment, 0))) {
    std::fprintf(stderr, "Flash frames: the X server refused a frame\n");
    broken_ = true;
  }
  // The wait may have queued events that the descriptor will not announce again. Exposures
  // among them came before this frame, which covers them.
  while (xcb_generic_event_t* event = xcb_poll_for_queued_event(c)) {
    HandleEvent(*event);
    std::free(event);
  }
  return !broken_;
}

void XFrameWindow::Hide() {
  shown_.reset();
  // shown_ is cleared even when nothing is mapped, so a later exposure puts no stale frame.
  if (!mapped_ || broken_) return;
  xcb_unmap_window(x_->connection, window_);
  xcb_flush(x_->connection);
  mapped_ = false;
}

int XFrameWindow::FileDescriptor() const {
  return xcb_get_file_descriptor(x_->connection);
}

void XFrameWindow::HandleEvents() {
  xcb_connection_t* c = x_->connection;
  bool exposed = false;
  // Unlike the queued poll in Put, this also reads the socket, draining what the descriptor watch
  // announced.
  while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
    exposed = HandleEvent(*event) || exposed;
    std::free(event);
  }
  if (xcb_connection_has_error(c)) broken_ = true;
  // Redraws an exposed window from the shared segment without waiting for the page's next frame.
  if (exposed && mapped_ && shown_ && !broken_) Put(*shown_);
}

bool XFrameWindow::HandleEvent(const xcb_generic_event_t& event) {
  // The high bit marks events sent with SendEvent; with it masked, type 0 is an error reply.
  uint8_t type = event.response_type & 0x7f;
  if (type == 0) {
    // Only our own requests go over this connection: the window or its parent is gone.
    std::fprintf(stderr, "Flash frames: X error %d\n",
                 reinterpret_cast<const xcb_generic_error_t&>(event).error_code);
    broken_ = true;
    return false;
  }
  return type == XCB_EXPOSE;
}

}  // namespace saver::linux_platform
