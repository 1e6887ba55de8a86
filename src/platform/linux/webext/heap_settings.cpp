#include "platform/linux/webext/heap_settings.h"

#include <malloc.h>

namespace saver::linux_platform {

void KeepLargeBlocksOutOfTheHeap() {
  // glibc's own starting value; setting it at all stops the raising.
  constexpr int kMmapThreshold = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
}

}  // namespace saver::linux_platform
