#include "platform/win32/app/modal_wait.h"

namespace saver::win32_platform {

bool WaitWhileRunningMessages(const std::function<bool()>& done, DWORD timeoutMs,
                              const std::function<bool(MSG& message)>& filter) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  MSG message;
  while (!done()) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
      continue;
    }
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    if (filter && filter(message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return true;
}

}  // namespace saver::win32_platform
