// The settings part of start-up (LocateSettings, LoadMediaLists, LoadSettings) on generated
// settings files whose "Flash" and "Pictures" sections list files that exist on disk.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "platform/linux/base/posix_file_system.h"
#include "settings/location.h"
#include "settings/media_lists.h"
#include "settings/settings_io.h"
#include "support/fake_registry.h"
#include "support/temp_folder.h"

namespace saver {
namespace {

using testing::TempFolder;

// Every generated settings file starts with these [Set], [Caption] and [Transitions] sections.
// SaverWithFiles appends [Pictures] and [Flash] after them, and TenMegabyteLine adds a second
// [Set] section.
const char kSetSection[] =
    "[Set]\r\nScrName=Bench\r\nFlashRandom=1\r\nFlashSize=0\r\nFlashQuality=$3\r\n"
    "FlashStopTime=10\r\nMouseMove=1\r\nnagText=Thank you\r\n"
    "[Caption]\r\nPosition=2\r\n[Transitions]\r\n3=0\r\n45=yes\r\n";

// A saver folder whose settings file lists `count` movies and `count` pictures, made once.
const TempFolder& SaverWithFiles(int count) {
  // A function-local static caches each folder per count. The files are written once per count,
  // outside the timed loop, and each folder lives until the program exits.
  static std::map<int, std::unique_ptr<TempFolder>> made;
  // operator[] inserts an empty pointer for a new count, which the check below treats as not yet
  // made.
  auto& folder = made[count];
  if (folder) return *folder;
  folder = std::make_unique<TempFolder>();
  std::string flash = "[Flash]\r\n", pictures = "[Pictures]\r\n";
  for (int i = 0; i < count; ++i) {
    // The string Write returns becomes the key of each "=1" line. The written files are empty, so
    // only their presence on disk is exercised.
    std::string movie = folder->Write("movies/movie" + std::to_string(i) + ".swf", "");
    std::string picture = folder->Write("pictures/picture" + std::to_string(i) + ".jpg", "");
    flash += movie + "=1\r\n";
    pictures += picture + "=1\r\n";
  }
  // Pictures come before Flash. With count 2, the file has kSetSection, then [Pictures] with two
  // lines, then [Flash] with two.
  folder->Write("prog/Bench.002", kSetSection + pictures + flash);
  return *folder;
}

// A saver folder whose settings file is made by `text`.
const TempFolder& SaverWithText(const std::string& name, const std::string& text) {
  // This cache is keyed by name alone. Once a folder exists for a name, `text` is ignored, so each
  // distinct text needs its own name.
  static std::map<std::string, std::unique_ptr<TempFolder>> made;
  auto& folder = made[name];
  if (!folder) {
    folder = std::make_unique<TempFolder>();
    folder->Write("prog/Bench.002", text);
  }
  return *folder;
}

// Registry and program path are set up once, outside timing. Each iteration starts from a fresh
// location and setting, so nothing carries over between runs of the three steps.
void LoadSaverSettings(benchmark::State& state, const TempFolder& folder) {
  linux_platform::PosixFileSystem files;
  testing::FakeRegistry registry;
  registry.SetString("\\Software\\Dunmarrow\\Bench", "", folder.Path("lib"));
  // The program path lies in the same prog folder that holds the written Bench.002.
  std::string program = folder.Path("prog/Bench.scr");
  size_t listed = 0;
  for (auto _ : state) {
    TLocation location;
    TSaverSetting setting;
    LocateSettings(location, setting, files, registry, program);
    LoadMediaLists(location, setting, files);
    LoadSettings(location, setting);
    // Only the last iteration's count survives. It is reported as the "listed" counter after the
    // loop.
    listed = setting.FlashList.size() + setting.PictureList.size();
    benchmark::DoNotOptimize(setting);
  }
  state.counters["listed"] = static_cast<double>(listed);
}

void ListedFiles(benchmark::State& state) {
  // state.range(0) is the Arg value: 100, 1000 or 10000 files of each kind.
  LoadSaverSettings(state, SaverWithFiles(static_cast<int>(state.range(0))));
}

void TenMegabyteLine(benchmark::State& state) {
  // 10 << 20 is 10,485,760 characters on a single nagText line, with no line ending after it.
  std::string text = std::string(kSetSection) + "[Set]\r\nnagText=" + std::string(10 << 20, 'x');
  LoadSaverSettings(state, SaverWithText("line", text));
}

void HundredThousandKeys(benchmark::State& state) {
  std::string text = kSetSection;
  // No section header comes first, so these 100,000 keys land in [Transitions], the last section
  // of kSetSection.
  for (int i = 0; i < 100000; ++i)
    text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  LoadSaverSettings(state, SaverWithText("keys", text));
}

BENCHMARK(ListedFiles)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(TenMegabyteLine)->Unit(benchmark::kMillisecond);
BENCHMARK(HundredThousandKeys)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace saver

BENCHMARK_MAIN();
