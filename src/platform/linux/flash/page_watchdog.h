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
//
// While Ruffle starts or a movie loads, the process is busy on its main thread for seconds (far
// more on a loaded machine), so the short patience applies only once the page has answered
// after the movie showed a frame.
class PageWatchdog {
 public:
  struct Patience {
    std::chrono::milliseconds starting;  // until the movie shows
    std::chrono::milliseconds showing;   // once it shows
  };
  // stuck runs on the main loop, once, when a question has gone unanswered for the patience
  // of the moment it was asked, which it is given.
  PageWatchdog(WebKitWebView* view, Patience patience,
               std::function<void(std::chrono::milliseconds)> stuck);
  ~PageWatchdog();
  PageWatchdog(const PageWatchdog&) = delete;
  PageWatchdog& operator=(const PageWatchdog&) = delete;

  // Starts watching (again), from now, with the starting patience.
  void Start();
  void Stop();
  // A movie is being loaded: the starting patience applies again.
  void MovieStarting();
  // The movie showed a frame: the short patience applies once the page has answered since.
  void MovieShowing();

 private:
  static gboolean Tick(gpointer self);
  static void Answered(GObject* view, GAsyncResult* result, gpointer question);
  void Ask();

  WebKitWebView* view_;
  Patience patience_;
  std::function<void(std::chrono::milliseconds)> stuck_;
  gint64 showingSince_ = 0;  // when the movie showed a frame (µs), 0 while it starts
  bool showing_ = false;     // the page has answered since
  guint timer_ = 0;
  GCancellable* question_ = nullptr;               // the question waiting for its answer
  gint64 askedAt_ = 0;                             // on the monotonic clock (µs)
  std::chrono::milliseconds questionPatience_{0};  // as it was when the question was asked
};

}  // namespace saver::linux_platform
