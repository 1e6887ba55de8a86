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
//   screen_probe each START_NS RRGGBB TIMEOUT_S WxH+X+Y...
//                                                  for each area (a monitor), the time until
//                                                  any of its probe points shows RRGGBB: one
//                                                  line an area, "-" for one that never did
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

using Points = std::vector<std::pair<int, int>>;

// A few points spread over an area: moving shapes never cover them all at once.
Points Spread(int x, int y, int w, int h) {
  Points points;
  for (auto [fx, fy] : {std::pair{0.5, 0.5},
                        {0.1, 0.1},
                        {0.9, 0.1},
                        {0.1, 0.9},
                        {0.9, 0.9},
                        {0.3, 0.7},
                        {0.7, 0.3}}) {
    points.emplace_back(x + static_cast<int>(w * fx), y + static_cast<int>(h * fy));
  }
  return points;
}

struct Probe {
  Display* display;
  Window root;
  Points points;

  Probe() : display(XOpenDisplay(nullptr)) {
    if (display == nullptr) {
      std::fprintf(stderr, "screen_probe: no display\n");
      std::exit(2);
    }
    root = DefaultRootWindow(display);
    points = Spread(0, 0, DisplayWidth(display, 0), DisplayHeight(display, 0));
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

  bool Shows(unsigned long color) { return ShowsAt(points, color); }

  bool ShowsAt(const Points& at, unsigned long color) {
    for (auto [x, y] : at) {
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

// Each area is looked at until it has shown the color once, so the last line is the time
// until the color showed everywhere (on every monitor).
int Each(long long startNs, unsigned long color, int timeoutS,
         const std::vector<std::string>& geometries) {
  Probe probe;
  std::vector<Points> areas;
  for (const std::string& geometry : geometries) {
    int x = 0, y = 0;
    unsigned w = 0, h = 0;
    if ((XParseGeometry(geometry.c_str(), &x, &y, &w, &h) & (WidthValue | HeightValue)) !=
        (WidthValue | HeightValue)) {
      std::fprintf(stderr, "screen_probe: not an area WxH+X+Y: %s\n", geometry.c_str());
      return 2;
    }
    areas.push_back(Spread(x, y, static_cast<int>(w), static_cast<int>(h)));
  }
  std::vector<long long> shown(areas.size(), -1);
  size_t left = areas.size();
  long long end = NowNs() + timeoutS * 1000000000LL;
  while (left > 0 && NowNs() < end) {
    for (size_t i = 0; i < areas.size(); ++i) {
      if (shown[i] >= 0 || !probe.ShowsAt(areas[i], color)) continue;
      shown[i] = (NowNs() - startNs) / 1000000;
      --left;
    }
    if (left > 0) Pause();
  }
  for (long long ms : shown) {
    if (ms < 0) {
      std::printf("-\n");
    } else {
      std::printf("%lld\n", ms);
    }
  }
  return left == 0 ? 0 : 1;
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
  if (args.size() >= 5 && args[0] == "each") {
    return Each(std::stoll(args[1]), std::stoul(args[2], nullptr, 16), std::stoi(args[3]),
                {args.begin() + 4, args.end()});
  }
  std::fprintf(stderr,
               "usage: screen_probe first START_NS RRGGBB TIMEOUT_S | gap FROM TO TIMEOUT_S |"
               " fps SECONDS | watch START_NS SECONDS | each START_NS RRGGBB TIMEOUT_S"
               " WxH+X+Y...\n");
  return 2;
}
