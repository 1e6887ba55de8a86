#pragma once

#include <gio/gio.h>
#include <webkit2/webkit2.h>

#include <optional>
#include <string>
#include <vector>

namespace saver::linux_platform {

// The web processes run movies from anywhere, so they run in WebKit's bubblewrap sandbox.
// Inside, a web process sees the system's libraries and shared data, /etc, /sys, the devices
// WebKit passes on (graphics, sound, cameras), the X display's socket, the sound server's and
// a filtered session bus, the user's font and GStreamer caches, and the folders given here;
// not the rest of the user's files, not the network (the network process outside fetches for
// it), not the other processes.

// Asks bubblewrap itself whether the sandbox can start here. It runs from construction on, so
// that it runs while the web engine sets itself up (both take about as long at start-up).
class SandboxProbe {
 public:
  SandboxProbe();
  ~SandboxProbe();
  SandboxProbe(const SandboxProbe&) = delete;
  SandboxProbe& operator=(const SandboxProbe&) = delete;

  // Why the sandbox cannot start here (bubblewrap missing, or not allowed to make the
  // namespaces it needs, as in some containers or where user namespaces are off, or turned off
  // by WebKit's WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS); nullopt when it can. Waits for
  // bubblewrap the first time.
  std::optional<std::string> WhyNot();

 private:
  GSubprocess* bubblewrap_ = nullptr;  // until it has ended
  std::optional<std::string> why_;
};

struct SandboxFolder {
  std::string path;
  bool writable = false;
};

// Before the context's first web process: turns the sandbox on with the folders given (those
// that exist) mounted inside, or, when it cannot start, says so on standard error and leaves
// it off: movies then play as before, unconfined.
void UseWebSandbox(WebKitWebContext* context, const std::vector<SandboxFolder>& folders,
                   SandboxProbe& probe);

}  // namespace saver::linux_platform
