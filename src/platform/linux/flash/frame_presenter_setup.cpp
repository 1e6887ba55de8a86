#include "platform/linux/flash/frame_presenter_setup.h"

#include <gdk/gdkx.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/linux/base/program_folder.h"
#include "platform/linux/webext/frames_messages.h"

namespace saver::linux_platform {

namespace {

constexpr char kModuleFolder[] = "web-extensions";
constexpr char kModule[] = "saver_frames.so";

std::optional<std::string> ModuleFolder() {
  std::string folder = ProgramFolder() + "/" + kModuleFolder;
  std::error_code error;
  if (!std::filesystem::is_regular_file(folder + "/" + kModule, error)) return std::nullopt;
  return folder;
}

// What each web process starts with: the display, and the player window once it is known.
void SetInitialization(WebKitWebContext* context, GdkDisplay* display, guint64 window) {
  const char* name = gdk_display_get_name(display);
  webkit_web_context_set_web_extensions_initialization_user_data(
      context, g_variant_new("(st)", name != nullptr ? name : "", window));
}

}  // namespace

std::optional<std::string> EnableFramePresenter(WebKitWebContext* context) {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return std::nullopt;
  std::optional<std::string> folder = ModuleFolder();
  if (!folder) return std::nullopt;
  webkit_web_context_set_web_extensions_directory(context, folder->c_str());
  SetInitialization(context, display, 0);
  return folder;
}

void ShowFramesIn(WebKitWebContext* context, GtkWidget* player) {
  if (!ModuleFolder()) return;
  GtkWidget* toplevel = gtk_widget_get_toplevel(player);
  gtk_widget_realize(toplevel);
  GdkWindow* window = gtk_widget_get_window(toplevel);
  if (window == nullptr || !GDK_IS_X11_WINDOW(window)) return;
  const guint64 id = gdk_x11_window_get_xid(window);
  SetInitialization(context, gdk_window_get_display(window), id);
  // Sent before anything the page is asked to play, on the same way to each process.
  webkit_web_context_send_message_to_all_extensions(
      context, webkit_user_message_new(kPlayerWindowMessage, g_variant_new_uint64(id)));
}

}  // namespace saver::linux_platform
