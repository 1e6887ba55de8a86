#include "platform/linux/app/glib_timer.h"

#include <utility>

namespace saver::linux_platform {

GlibTimer::GlibTimer(guint intervalMs, std::function<void()> onTick)
    : intervalMs_(intervalMs), onTick_(std::move(onTick)) {}

GlibTimer::~GlibTimer() {
  SetEnabled(false);
}

void GlibTimer::SetEnabled(bool enabled) {
  if (enabled && source_ == 0) {
    GSource* source = g_timeout_source_new(intervalMs_);
    // Ticks arrive inside modal loops run from a tick of the same timer, as WM_TIMER does.
    g_source_set_can_recurse(source, TRUE);
    g_source_set_callback(source, &GlibTimer::Tick, this, nullptr);
    source_ = g_source_attach(source, nullptr);
    g_source_unref(source);
  } else if (!enabled && source_ != 0) {
    g_source_remove(source_);
    source_ = 0;
  }
}

gboolean GlibTimer::Tick(gpointer self) {
  GSource* current = g_main_current_source();
  static_cast<GlibTimer*>(self)->onTick_();
  // The tick may have stopped the timer (and started a new period): this source then ends.
  return g_source_is_destroyed(current) ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

}  // namespace saver::linux_platform
