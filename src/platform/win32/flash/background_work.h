#pragma once

#include "platform/win32/base/windows_api.h"

#include <functional>
#include <memory>

namespace saver::win32_platform {

// Runs work on a thread of its own, then done on the thread that started it, from that
// thread's message loop. Destroying it before then cancels done; the work itself runs to its
// end (it holds only what it was given).
class BackgroundWork {
 public:
  BackgroundWork(std::function<void()> work, std::function<void()> done);
  ~BackgroundWork();
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace saver::win32_platform
