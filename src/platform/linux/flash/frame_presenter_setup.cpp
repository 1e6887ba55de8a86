#include "platform/linux/flash/frame_presenter_setup.h"

#include <gdk/gdkx.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/linux/base/program_folder.h"

namespace saver::linux_platform {

namespace {

constexpr char kModuleFolder[] = "web-extensions";
constexpr char kModule[] = "saver_frames.so";

}  // namespace

std::optional<std::string> EnableFramePresenter(WebKitWebContext* context, GtkWidget* player) {
  std::string folder = ProgramFolder() + "/" + kModuleFolder;
  std::error_code error;
  if (!std::filesystem::is_regular_file(folder + "/" + kModule, error)) return std::nullopt;
  GtkWidget* toplevel = gtk_widget_get_toplevel(player);
  gtk_widget_realize(toplevel);
  GdkWindow* window = gtk_widget_get_window(toplevel);
  if (window == nullptr || !GDK_IS_X11_WINDOW(window)) return std::nullopt;
  const char* display = gdk_display_get_name(gdk_window_get_display(window));
  webkit_web_context_set_web_extensions_directory(context, folder.c_str());
  webkit_web_context_set_web_extensions_initialization_user_data(
      context, g_variant_new("(st)", display != nullptr ? display : "",
                             static_cast<guint64>(gdk_x11_window_get_xid(window))));
  return folder;
}

}  // namespace saver::linux_platform
