// One steady-state tick of the player: the movie is playing and a new frame arrives each tick.
// Also counts heap allocations per tick, which must be zero.
#include <benchmark/benchmark.h>

#include <limits>

#include "player/flash_fullscreen_form.h"
#include "support/allocation_counter.h"
#include "support/fake_player_host.h"
#include "support/fake_registry.h"
#include "support/fake_system_api.h"

namespace saver {
namespace {

// A control that costs next to nothing: the movie never ends, each read is a new frame.
class EndlessMovie : public TShockwaveFlash {
 public:
  void Embed(int32_t, int32_t) override {}
  void SetBackgroundColor(int32_t) override {}
  void SetQuality(int32_t) override {}
  void SetAlignMode(int32_t) override {}
  void SetScaleMode(int32_t) override {}
  std::u16string GetMovie() override { return movie_; }
  void SetMovie(const std::u16string& movie) override { movie_ = movie; }
  int32_t FrameNum() override { return frame_ < 2'000'000'000 ? frame_++ : frame_; }
  int32_t TotalFrames() override { return std::numeric_limits<int32_t>::max(); }
  void Rewind() override { frame_ = 0; }
  void Play() override {}

 private:
  std::u16string movie_;
  int32_t frame_ = 0;
};

class HostWithEndlessMovie : public testing::FakePlayerHost {
 public:
  std::unique_ptr<TShockwaveFlash> CreateFlashControl() override {
    return std::make_unique<EndlessMovie>();
  }
};

void BM_SteadyTick(benchmark::State& bench) {
  TSaverSetting setting;
  setting.FlashList = {"C:\\movies\\first.swf", "C:\\movies\\second.swf"};
  setting.FlashStopTime = 10;
  setting.FlashDownloadTime = 20;
  TServicesState services;
  TRandomGenerator random;
  HostWithEndlessMovie host;
  testing::FakeSystemApi system;
  testing::FakeRegistry registry;
  TFlashFullscreenForm form(setting, services, random, host, host, system, registry);
  form.FormShow();
  form.Timer1Timer();  // creates the control and loads the first movie
  form.Timer1Timer();

  const int64_t before = testing::AllocationCount();
  for (auto _ : bench) form.Timer1Timer();
  const int64_t allocated = testing::AllocationCount() - before;

  bench.counters["allocations_per_tick"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(bench.iterations()));
  if (allocated != 0) bench.SkipWithError("a steady tick allocated");
  benchmark::DoNotOptimize(form.State().HighestFrame);
}
BENCHMARK(BM_SteadyTick)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace saver

BENCHMARK_MAIN();
