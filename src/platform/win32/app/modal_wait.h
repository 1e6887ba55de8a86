#pragma once

#include "platform/win32/base/windows_api.h"

#include <functional>

namespace saver::win32_platform {

// Runs this thread's messages, each through filter first (true drops it), until done() is
// true or the time is up, as a modal loop does while it waits for something the loop itself
// brings (WebView2 answers through it). True when done() came true; false when the time ran
// out or the loop was asked to quit (WM_QUIT is posted again for the loop outside).
bool WaitWhileRunningMessages(const std::function<bool()>& done, DWORD timeoutMs,
                              const std::function<bool(MSG& message)>& filter);

}  // namespace saver::win32_platform
