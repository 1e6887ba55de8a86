// screen_probe: watches a few pixels of the X screen and reports when a color appears, for
// the end-to-end measurements (scripts/measure.sh). Times are milliseconds since the given
// start (CLOCK_REALTIME in nanoseconds, as `date +%s%N` prints it).
//
//   screen_probe first START_NS RRGGBB TIMEOUT_S   time until any probe point shows RRGGBB
//   screen_probe gap RRGGBB RRGGBB TIMEOUT_S       black gap: from the last look showing the
//                                                  first color to the first showing the second
//   screen_probe fps SECONDS                       pictures shown per second: how often the
//                                                  middle of the screen changes
//   screen_probe watch START_NS SECONDS            prints "<ms> RRGGBB" whenever the color most
//                                                  probe points agree on changes (the soak's
//                                                  record of which movie shows when)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

long long NowNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

struct Probe {
  Display* display;
  Window root;
  std::vector<std::pair<int, int>> points;

  Probe() : display(XOpenDisplay(nullptr)) {
    if (display == nullptr) {
      std::fprintf(stderr, "screen_probe: no display\n");
      std::exit(2);
    }
    root = DefaultRootWindow(display);
    int w = DisplayWidth(display, 0), h = DisplayHeight(display, 0);
    // A few points spread over the screen: moving shapes never cover them all at once.
    for (auto [fx, fy] : {std::pair{0.5, 0.5},
                          {0.1, 0.1},
                          {0.9, 0.1},
                          {0.1, 0.9},
                          {0.9, 0.9},
                          {0.3, 0.7},
                          {0.7, 0.3}}) {
      points.emplace_back(static_cast<int>(w * fx), static_cast<int>(h * fy));
    }
  }

  unsigned long Pixel(int x, int y) {
    XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return 0;
    unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }

  static bool Near(unsigned long a, unsigned long b) {
    for (int shift : {0, 8, 16}) {
      int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
      if (d > 24 || d < -24) return false;
    }
    return true;
  }

  bool Shows(unsigned long color) {
    for (auto [x, y] : points) {
      if (Near(Pixel(x, y), color)) return true;
    }
    return false;
  }
};

void Pause() {
  std::this_thread::sleep_for(std::chrono::milliseconds(4));
}

int First(long long startNs, unsigned long color, int timeoutS) {
  Probe probe;
  long long end = NowNs() + timeoutS * 1000000000LL;
  while (NowNs() < end) {
    if (probe.Shows(color)) {
      std::printf("%lld\n", (NowNs() - startNs) / 1000000);
      return 0;
    }
    Pause();
  }
  return 1;
}

int Gap(unsigned long from, unsigned long to, int timeoutS) {
  Probe probe;
  long long end = NowNs() + timeoutS * 1000000000LL;
  long long lastFrom = 0;
  while (NowNs() < end) {
    long long now = NowNs();
    if (probe.Shows(from)) lastFrom = now;
    if (lastFrom != 0 && probe.Shows(to)) {
      std::printf("%lld\n", (now - lastFrom) / 1000000);
      return 0;
    }
    Pause();
  }
  return 1;
}

// Counts changes of a block in the middle of the screen, looked at every 4 ms.
int Fps(int seconds) {
  Probe probe;
  int w = DisplayWidth(probe.display, 0), h = DisplayHeight(probe.display, 0);
  const int size = 256;
  std::vector<char> last;
  int changes = 0;
  long long end = NowNs() + seconds * 1000000000LL;
  while (NowNs() < end) {
    XImage* image = XGetImage(probe.display, probe.root, (w - size) / 2, (h - size) / 2, size, size,
                              AllPlanes, ZPixmap);
    if (image != nullptr) {
      std::vector<char> now(image->data, image->data + image->bytes_per_line * size);
      if (!last.empty() && now != last) ++changes;
      last.swap(now);
      XDestroyImage(image);
    }
    Pause();
  }
  std::printf("%.1f\n", static_cast<double>(changes) / seconds);
  return 0;
}

// The backdrop of the movie on the screen: the color at most probe points (moving shapes
// cover a few of them at a time). Black between movies.
int Watch(long long startNs, int seconds) {
  Probe probe;
  const size_t majority = probe.points.size() / 2 + 1;
  long long end = NowNs() + seconds * 1000000000LL;
  long shown = -1;
  while (NowNs() < end) {
    std::map<unsigned long, size_t> votes;
    for (auto [x, y] : probe.points) ++votes[probe.Pixel(x, y)];
    for (auto [color, count] : votes) {
      if (count < majority || static_cast<long>(color) == shown) continue;
      shown = static_cast<long>(color);
      std::printf("%lld %06lX\n", (NowNs() - startNs) / 1000000, color);
      std::fflush(stdout);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 4 && args[0] == "first") {
    return First(std::stoll(args[1]), std::stoul(args[2], nullptr, 16), std::stoi(args[3]));
  }
  if (args.size() == 4 && args[0] == "gap") {
    return Gap(std::stoul(args[1], nullptr, 16), std::stoul(args[2], nullptr, 16),
               std::stoi(args[3]));
  }
  if (args.size() == 2 && args[0] == "fps") return Fps(std::stoi(args[1]));
  if (args.size() == 3 && args[0] == "watch") {
    return Watch(std::stoll(args[1]), std::stoi(args[2]));
  }
  std::fprintf(stderr,
               "usage: screen_probe first START_NS RRGGBB TIMEOUT_S | gap FROM TO TIMEOUT_S |"
               " fps SECONDS | watch START_NS SECONDS\n");
  return 2;
}
