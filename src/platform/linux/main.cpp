// flashsaver: the screen saver on Linux (GTK 3 on X11, Ruffle in WebKitGTK).
#include <memory>

#include "platform/linux/app/desktop_process.h"
#include "platform/linux/app/desktop_session.h"
#include "platform/linux/app/linux_system_api.h"
#include "platform/linux/app/linux_window_factory.h"
#include "platform/linux/app/shell_open.h"
#include "platform/linux/base/file_registry.h"
#include "platform/linux/base/output_volume.h"
#include "platform/linux/base/posix_file_system.h"
#include "platform/linux/base/startup_trace.h"
#include "platform/linux/flash/web_engine_environment.h"
#include "startup/main_routine.h"
#include "startup/saver_process.h"

int main(int argc, char** argv) {
  using namespace saver;
  using namespace saver::linux_platform;
  TraceStartup("main");
  SetWebEngineEnvironment();

  // The saver is built first, so it is destroyed last; the window factory takes its FlashList and
  // must not outlive it.
  auto saver = std::make_unique<TSaverProcess>();
  DesktopProcess process(ProcessStart::FromSystem(argc, argv));
  PosixFileSystem files;
  FileRegistry registry(files, DefaultRegistryFileName());
  X11DesktopSession desktop;
  OutputVolume volume;
  LinuxSystemApi system(desktop, volume);
  DesktopShell shell;
  LinuxWindowFactory windows(volume, saver->SaverSetting.FlashList);
  // Every service is a local object passed by reference, so all of them stay alive until RunSaver
  // returns the exit code.
  return RunSaver(*saver, process, files, registry, system, shell, windows);
}
