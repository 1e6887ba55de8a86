#include "platform/linux/flash/web_sandbox.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/linux/base/startup_trace.h"

namespace saver::linux_platform {

namespace {

// Where Debian's WebKit runs bubblewrap from.
constexpr char kBubblewrap[] = "/usr/bin/bwrap";

// bubblewrap's last line on standard error: its reason.
std::string LastLine(const char* text) {
  std::string_view lines = text != nullptr ? text : "";
  while (!lines.empty() && (lines.back() == '\n' || lines.back() == '\r')) lines.remove_suffix(1);
  const size_t start = lines.rfind('\n');
  return std::string(start == std::string_view::npos ? lines : lines.substr(start + 1));
}

}  // namespace

std::optional<std::string> WhySandboxCannotStart() {
  const char* off = std::getenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS");
  if (off != nullptr && std::string_view(off) != "0") {
    return "WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS is set";
  }
  if (!g_file_test(kBubblewrap, G_FILE_TEST_IS_EXECUTABLE)) {
    return std::string("bubblewrap is not installed (no ") + kBubblewrap + ")";
  }
  // The namespaces WebKit asks bubblewrap for.
  const char* argv[] = {kBubblewrap,
                        "--die-with-parent",
                        "--unshare-pid",
                        "--unshare-uts",
                        "--unshare-net",
                        "--ro-bind",
                        "/",
                        "/",
                        "--proc",
                        "/proc",
                        "--dev",
                        "/dev",
                        "--",
                        "true",
                        nullptr};
  gchar* errors = nullptr;
  gint status = 0;
  GError* error = nullptr;
  const bool ran =
      g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_STDOUT_TO_DEV_NULL, nullptr,
                   nullptr, nullptr, &errors, &status, &error);
  std::optional<std::string> why;
  if (!ran) {
    why = std::string("bubblewrap cannot be run: ") + error->message;
    g_error_free(error);
  } else if (!g_spawn_check_wait_status(status, nullptr)) {
    const std::string reason = LastLine(errors);
    why = reason.empty() ? std::string("bubblewrap fails") : reason;
  }
  g_free(errors);
  return why;
}

void UseWebSandbox(WebKitWebContext* context, const std::vector<SandboxFolder>& folders) {
  TraceStartup("sandbox probe");
  if (const std::optional<std::string> why = WhySandboxCannotStart()) {
    std::fprintf(stderr, "flashsaver: movies play without the web engine's sandbox: %s\n",
                 why->c_str());
    std::fflush(stderr);
    return;
  }
  webkit_web_context_set_sandbox_enabled(context, TRUE);
  for (const SandboxFolder& folder : folders) {
    if (!g_file_test(folder.path.c_str(), G_FILE_TEST_IS_DIR)) continue;
    webkit_web_context_add_path_to_sandbox(context, folder.path.c_str(), !folder.writable);
  }
  TraceStartup("sandbox on");
}

}  // namespace saver::linux_platform
