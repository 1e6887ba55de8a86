#pragma once

#include <gio/gio.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <functional>

namespace saver::linux_platform {

// Tells when a page's web process has stopped answering, as when a movie never yields: it asks
// the page to run a trivial script every second and waits for the answer. (WebKit's own
// is-web-process-responsive changes only while input or a navigation waits on the process,
// which a screen saver's page hardly ever has: it stayed true through a minute of a hang.)
class PageWatchdog {
 public:
  // stuck runs on the main loop, once, when a question has gone unanswered for patience.
  PageWatchdog(WebKitWebView* view, std::chrono::milliseconds patience,
               std::function<void()> stuck);
  ~PageWatchdog();
  PageWatchdog(const PageWatchdog&) = delete;
  PageWatchdog& operator=(const PageWatchdog&) = delete;

  // Starts watching (again), from now.
  void Start();
  void Stop();

 private:
  static gboolean Tick(gpointer self);
  static void Answered(GObject* view, GAsyncResult* result, gpointer question);
  void Ask();

  WebKitWebView* view_;
  std::chrono::milliseconds patience_;
  std::function<void()> stuck_;
  guint timer_ = 0;
  GCancellable* question_ = nullptr;  // the question waiting for its answer
  gint64 askedAt_ = 0;                // on the monotonic clock (µs)
};

}  // namespace saver::linux_platform
