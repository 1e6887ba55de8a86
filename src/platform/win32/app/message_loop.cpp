#include "platform/win32/app/message_loop.h"

namespace saver::win32_platform {

void RunMessageLoop(const bool& done, const std::function<bool(MSG& message)>& filter) {
  MSG message;
  while (!done) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(message.wParam));  // for any loop outside this one
      return;
    }
    if (got < 0) return;
    if (filter && filter(message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void RegisterWindowClass(const char* name, WNDPROC procedure, HBRUSH background, HCURSOR cursor) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExA(instance, name, &existing)) return;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
  windowClass.hCursor = cursor ? cursor : LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  RegisterClassExA(&windowClass);
}

}  // namespace saver::win32_platform
