#pragma once

namespace saver::linux_platform {

// Every frame the page takes a canvas snapshot of several megabytes and frees it again, and
// every movie brings canvases of its own. glibc's malloc raises its threshold for serving
// blocks by mmap each time such a block is freed, so from the first one on they came from the
// heap, which fragmented and grew by about 60 MB in ten minutes of movies. A fixed threshold
// (which also ends that raising) gives large blocks back to the system when they are freed.
void KeepLargeBlocksOutOfTheHeap();

}  // namespace saver::linux_platform
