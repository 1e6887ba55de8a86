#pragma once

#include <glib.h>

#include <functional>

namespace saver::linux_platform {

// A repeating timer on the GLib main context. Its ticks also arrive inside nested loops such
// as modal dialogs, like a window timer's.
class GlibTimer {
 public:
  GlibTimer(guint intervalMs, std::function<void()> onTick);
  ~GlibTimer();
  GlibTimer(const GlibTimer&) = delete;
  GlibTimer& operator=(const GlibTimer&) = delete;

  // Enabling a running timer keeps its period; enabling a stopped one starts a fresh period.
  void SetEnabled(bool enabled);
  bool Enabled() const { return source_ != 0; }

 private:
  static gboolean Tick(gpointer self);

  guint intervalMs_;
  std::function<void()> onTick_;
  guint source_ = 0;
};

}  // namespace saver::linux_platform
