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

SandboxProbe::SandboxProbe() {
  const char* off = std::getenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS");
  if (off != nullptr && std::string_view(off) != "0") {
    why_ = "WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS is set";
    return;
  }
  if (!g_file_test(kBubblewrap, G_FILE_TEST_IS_EXECUTABLE)) {
    why_ = std::string("bubblewrap is not installed (no ") + kBubblewrap + ")";
    return;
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
  GError* error = nullptr;
  bubblewrap_ = g_subprocess_newv(argv,
                                  static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_SILENCE |
                                                                G_SUBPROCESS_FLAGS_STDERR_PIPE),
                                  &error);
  if (bubblewrap_ == nullptr) {
    why_ = std::string("bubblewrap cannot be run: ") + error->message;
    g_error_free(error);
  }
}

SandboxProbe::~SandboxProbe() {
  if (bubblewrap_ != nullptr) WhyNot();  // leaves no child behind
}

std::optional<std::string> SandboxProbe::WhyNot() {
  if (bubblewrap_ == nullptr) return why_;
  gchar* errors = nullptr;
  GError* error = nullptr;
  if (!g_subprocess_communicate_utf8(bubblewrap_, nullptr, nullptr, nullptr, &errors, &error)) {
    why_ = std::string("bubblewrap cannot be run: ") + error->message;
    g_error_free(error);
  } else if (!g_subprocess_get_if_exited(bubblewrap_) ||
             g_subprocess_get_exit_status(bubblewrap_) != 0) {
    const std::string reason = LastLine(errors);
    why_ = reason.empty() ? std::string("bubblewrap fails") : reason;
  }
  g_free(errors);
  g_clear_object(&bubblewrap_);
  return why_;
}

void UseWebSandbox(WebKitWebContext* context, const std::vector<SandboxFolder>& folders,
                   SandboxProbe& probe) {
  TraceStartup("sandbox probe");
  if (const std::optional<std::string> why = probe.WhyNot()) {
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
