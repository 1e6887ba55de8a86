#include "platform/linux/app/glib_timer.h"

#include <gtest/gtest.h>

namespace saver::linux_platform {
namespace {

// Runs the default context until done() holds; a guard of many seconds keeps a broken timer
// from hanging the test.
template <typename Done>
bool RunUntil(Done done) {
  gint64 guard = g_get_monotonic_time() + 20 * G_USEC_PER_SEC;
  // Wakes the loop now and then, so the guard is checked even when nothing else can run.
  guint wake = g_timeout_add(
      20, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  while (!done() && g_get_monotonic_time() < guard) g_main_context_iteration(nullptr, TRUE);
  g_source_remove(wake);
  return done();
}

TEST(GlibTimer, TicksArriveInsideAModalLoopRunFromItsOwnTick) {
  int ticks = 0;
  int ticksInsideModal = 0;
  bool inModal = false;
  GlibTimer timer(5, [&] {
    ++ticks;
    if (inModal) {
      ++ticksInsideModal;
      return;
    }
    if (ticks == 1) {
      // A message box shown from the first tick runs its own loop.
      inModal = true;
      RunUntil([&] { return ticksInsideModal >= 2; });
      inModal = false;
    }
  });
  timer.SetEnabled(true);
  ASSERT_TRUE(RunUntil([&] { return ticks >= 4; }));
  EXPECT_GE(ticksInsideModal, 2);
}

TEST(GlibTimer, StoppedInsideItsTickItTicksNoMore) {
  int ticks = 0;
  GlibTimer* self = nullptr;
  GlibTimer timer(5, [&] {
    ++ticks;
    self->SetEnabled(false);
  });
  self = &timer;
  timer.SetEnabled(true);
  ASSERT_TRUE(RunUntil([&] { return ticks == 1; }));
  EXPECT_FALSE(timer.Enabled());
  // Another timer proves the loop went on running while the stopped one stayed silent.
  int later = 0;
  GlibTimer other(5, [&] { ++later; });
  other.SetEnabled(true);
  ASSERT_TRUE(RunUntil([&] { return later >= 5; }));
  EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace saver::linux_platform
