// The screen saver on Windows: the .scr, with the Flash control hosted over OLE, or Ruffle in
// WebView2 where that cannot play.
#include "platform/win32/base/windows_api.h"

#include <memory>

#include "platform/win32/app/shell_open.h"
#include "platform/win32/app/win32_system_api.h"
#include "platform/win32/app/win32_window_factory.h"
#include "platform/win32/base/win32_file_system.h"
#include "platform/win32/base/win32_process.h"
#include "platform/win32/base/win32_registry.h"
#include "startup/main_routine.h"
#include "startup/saver_process.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  using namespace saver;
  using namespace saver::win32_platform;
  auto saver = std::make_unique<TSaverProcess>();
  Win32Process process;
  Win32FileSystem files;
  Win32Registry registry;
  Win32SystemApi system;
  Win32Shell shell;
  Win32WindowFactory windows(saver->SaverSetting.FlashList);
  return RunSaver(*saver, process, files, registry, system, shell, windows);
}
