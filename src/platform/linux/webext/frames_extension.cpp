// Loaded by WebKit into the web process of the Flash control. Without a GPU, WebKit's own way
// to the screen (painting the page, copying it to the browser process, drawing it into the
// window) costs several times what Ruffle spends drawing a frame, so the player page copies
// each finished canvas frame into shared memory and this module puts it into a child window
// of the player window directly. It also keeps large blocks out of malloc's heap.
#include <webkit2/webkit-web-extension.h>

#include "platform/linux/webext/frame_presenter.h"
#include "platform/linux/webext/frames_messages.h"
#include "platform/linux/webext/heap_settings.h"

#ifdef SAVER_FRAMES_TEST_PROBE
namespace saver::linux_platform {
void ProbeForTests();
}
#endif

namespace {

using saver::linux_platform::FramePresenter;
using saver::linux_platform::KeepLargeBlocksOutOfTheHeap;
using saver::linux_platform::kPlayerWindowMessage;

void OnWindowObjectCleared(WebKitScriptWorld* world, WebKitWebPage*, WebKitFrame* frame,
                           gpointer presenter) {
  if (!webkit_frame_is_main_frame(frame)) return;
  JSCContext* context = webkit_frame_get_js_context_for_script_world(frame, world);
  static_cast<FramePresenter*>(presenter)->Expose(context);
  g_object_unref(context);
}

// The player window, made while this process started. A window the frames cannot go into
// leaves drawing to the web view: the page's first frame is refused.
gboolean OnUserMessage(WebKitWebExtension*, WebKitUserMessage* message, gpointer presenter) {
  if (g_strcmp0(webkit_user_message_get_name(message), kPlayerWindowMessage) != 0) return FALSE;
  GVariant* parent = webkit_user_message_get_parameters(message);
  if (parent != nullptr && g_variant_is_of_type(parent, G_VARIANT_TYPE_UINT64)) {
    static_cast<FramePresenter*>(presenter)->ShowIn(
        static_cast<uint32_t>(g_variant_get_uint64(parent)));
  }
  return TRUE;
}

}  // namespace

// The data is the X display's name and the player window's id (see frames_messages.h).
extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(
    WebKitWebExtension* extension, const GVariant* data) {
#ifdef SAVER_FRAMES_TEST_PROBE
  saver::linux_platform::ProbeForTests();
#endif
  KeepLargeBlocksOutOfTheHeap();
  auto* variant = const_cast<GVariant*>(data);
  if (variant == nullptr || !g_variant_is_of_type(variant, G_VARIANT_TYPE("(st)"))) return;
  const gchar* display = nullptr;
  guint64 parent = 0;
  g_variant_get(variant, "(&st)", &display, &parent);
  auto* presenter = new FramePresenter(display);
  // Without it the page sees no saverFrames and leaves drawing to the web view.
  if (parent != 0 && !presenter->ShowIn(static_cast<uint32_t>(parent))) {
    delete presenter;
    return;
  }
  g_object_set_data_full(
      G_OBJECT(extension), "saver-frame-presenter", presenter,
      [](gpointer presenter) { delete static_cast<FramePresenter*>(presenter); });
  g_signal_connect(extension, "user-message-received", G_CALLBACK(&OnUserMessage), presenter);
  g_signal_connect(webkit_script_world_get_default(), "window-object-cleared",
                   G_CALLBACK(&OnWindowObjectCleared), presenter);
}
