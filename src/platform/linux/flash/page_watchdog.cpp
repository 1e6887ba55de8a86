#include "platform/linux/flash/page_watchdog.h"

#include <string>
#include <utility>

#include "platform/linux/base/startup_trace.h"

namespace saver::linux_platform {

namespace {

constexpr guint kAskEveryMs = 1000;
constexpr char kWatchdogKey[] = "saver-page-watchdog";

}  // namespace

PageWatchdog::PageWatchdog(WebKitWebView* view, Patience patience,
                           std::function<void(std::chrono::milliseconds)> stuck)
    : view_(view), patience_(patience), stuck_(std::move(stuck)) {}

PageWatchdog::~PageWatchdog() {
  Stop();
}

void PageWatchdog::Start() {
  Stop();
  MovieStarting();
  timer_ = g_timeout_add(kAskEveryMs, &PageWatchdog::Tick, this);
  Ask();
}

// A question still on its way is cancelled: its answer, should it come, finds nobody.
void PageWatchdog::Stop() {
  if (timer_ != 0) g_source_remove(timer_);
  timer_ = 0;
  if (question_ != nullptr) {
    g_cancellable_cancel(question_);
    g_object_unref(question_);
    question_ = nullptr;
  }
}

void PageWatchdog::MovieStarting() {
  showingSince_ = 0;
  showing_ = false;
}

void PageWatchdog::MovieShowing() {
  if (showingSince_ == 0) showingSince_ = g_get_monotonic_time();
}

void PageWatchdog::Ask() {
  question_ = g_cancellable_new();
  g_object_set_data(G_OBJECT(question_), kWatchdogKey, this);
  askedAt_ = g_get_monotonic_time();
  // A page stuck on a movie that showed stays stuck when the next movie is sent to it.
  questionPatience_ = showing_ ? patience_.showing : patience_.starting;
  webkit_web_view_evaluate_javascript(view_, "0", -1, nullptr, nullptr, question_,
                                      &PageWatchdog::Answered, g_object_ref(question_));
}

gboolean PageWatchdog::Tick(gpointer self) {
  auto* watchdog = static_cast<PageWatchdog*>(self);
  if (watchdog->question_ == nullptr) {
    watchdog->Ask();
    return G_SOURCE_CONTINUE;
  }
  const gint64 waited = g_get_monotonic_time() - watchdog->askedAt_;
  const std::chrono::milliseconds patience = watchdog->questionPatience_;
  if (waited < std::chrono::microseconds(patience).count()) return G_SOURCE_CONTINUE;
  watchdog->timer_ = 0;
  watchdog->Stop();
  TraceStartup("web process stuck");
  watchdog->stuck_(patience);
  return G_SOURCE_REMOVE;
}

void PageWatchdog::Answered(GObject* view, GAsyncResult* result, gpointer question) {
  auto* cancellable = static_cast<GCancellable*>(question);
  JSCValue* value =
      webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
  if (value != nullptr) g_object_unref(value);
  if (!g_cancellable_is_cancelled(cancellable)) {
    auto* watchdog =
        static_cast<PageWatchdog*>(g_object_get_data(G_OBJECT(cancellable), kWatchdogKey));
    const gint64 waited = g_get_monotonic_time() - watchdog->askedAt_;
    if (waited > 1000 * 1000) {
      TraceStartup("web process answered after " + std::to_string(waited / 1000) + " ms");
    }
    const gint64 since = watchdog->showingSince_;
    if (since != 0 && watchdog->askedAt_ >= since) watchdog->showing_ = true;
    g_object_unref(watchdog->question_);
    watchdog->question_ = nullptr;
  }
  g_object_unref(cancellable);
}

}  // namespace saver::linux_platform
