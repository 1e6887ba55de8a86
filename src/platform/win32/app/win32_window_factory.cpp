#include "platform/win32/app/win32_window_factory.h"

#include <commctrl.h>
#include <ole2.h>
#include "platform/win32/base/windows_api.h"

#include "platform/win32/app/message_loop.h"
#include "platform/win32/app/player_window.h"
#include "platform/win32/app/preview_window.h"
#include "platform/win32/dialog/config_window.h"

namespace saver::win32_platform {
namespace {

constexpr char kApplicationClass[] = "FlashSaverApplication";

LRESULT CALLBACK ApplicationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

Win32WindowFactory::~Win32WindowFactory() {
  if (applicationWindow_) DestroyWindow(applicationWindow_);
  if (oleInitialized_) OleUninitialize();
}

// Windows always has its desktop, so the application always starts; a failed OLE start shows
// later as the Flash control's failure.
bool Win32WindowFactory::InitializeApplication() {
  // OLE initialises COM as a single-threaded apartment, and in-place activation needs OLE.
  oleInitialized_ = SUCCEEDED(OleInitialize(nullptr));
  INITCOMMONCONTROLSEX controls{
      sizeof(INITCOMMONCONTROLSEX),
      ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  RegisterWindowClass(kApplicationClass, &ApplicationProc, nullptr);
  // Never shown: it carries no taskbar button of its own.
  applicationWindow_ =
      CreateWindowExA(WS_EX_TOOLWINDOW, kApplicationClass, "FlashSaver", WS_POPUP, 0, 0, 0, 0,
                      nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  return true;
}

void Win32WindowFactory::RunPlayerWindow(const PlayerFormFactory& createForm) {
  PlayerWindow window(applicationWindow_, flashList_);
  window.Run(createForm);
}

void Win32WindowFactory::RunSettingsDialog(const DialogFormFactory& createForm) {
  ConfigWindow window;
  window.Run(createForm);
}

void Win32WindowFactory::RunPreviewWindow(const PreviewFormFactory& createForm) {
  PreviewWindow window(applicationWindow_);
  window.Run(createForm);
}

}  // namespace saver::win32_platform
