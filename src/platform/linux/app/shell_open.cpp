#include "platform/linux/app/shell_open.h"

#include <gio/gio.h>

namespace saver::linux_platform {

bool IsOpenableAddress(const std::string& target) {
  gchar* scheme = g_uri_parse_scheme(target.c_str());
  if (scheme == nullptr) return false;
  bool web = g_ascii_strcasecmp(scheme, "http") == 0 || g_ascii_strcasecmp(scheme, "https") == 0;
  bool mail = g_ascii_strcasecmp(scheme, "mailto") == 0;
  g_free(scheme);
  // A web address needs a host; control characters never belong in an address.
  bool clean = true;
  for (unsigned char c : target) clean = clean && c >= 0x20 && c != 0x7F;
  return clean && (mail || (web && target.find("://") != std::string::npos));
}

void DesktopShell::ShellOpen(const std::string& target) {
  if (!IsOpenableAddress(target)) return;
  // The result is ignored, as ShellExecute's is: the program has no message for it.
  GError* error = nullptr;
  g_app_info_launch_default_for_uri(target.c_str(), nullptr, &error);
  g_clear_error(&error);
}

}  // namespace saver::linux_platform
