// flashsaver: the screen saver on Linux (GTK 3 on X11, Ruffle in WebKitGTK).
#include <memory>
#include <string>
#include <vector>

#include "platform/linux/base/file_registry.h"
#include "platform/linux/base/posix_file_system.h"
#include "platform/linux/gui/desktop_process.h"
#include "platform/linux/gui/linux_system_api.h"
#include "platform/linux/gui/linux_window_factory.h"
#include "platform/linux/gui/mode_windows.h"
#include "platform/linux/gui/ruffle_flash.h"
#include "platform/linux/gui/startup_trace.h"
#include "platform/linux/gui/text_encoding.h"
#include "platform/linux/gui/web_engine_environment.h"
#include "startup/main_routine.h"
#include "startup/saver_process.h"

int main(int argc, char** argv) {
  using namespace saver;
  using namespace saver::linux_platform;
  TraceStartup("main");
  SetWebEngineEnvironment();

  auto saver = std::make_unique<TSaverProcess>();
  DesktopProcess process(ProcessStart::FromSystem(argc, argv));
  PosixFileSystem files;
  FileRegistry registry(files, DefaultRegistryFileName());
  LinuxSystemApi system;

  // The control may load only the Flash list's entries, as the player hands them over.
  FlashFactory createFlash = [&saver](GtkContainer* parent) {
    std::vector<std::string> movies;
    for (const std::string& entry : saver->SaverSetting.FlashList) {
      movies.push_back(ToValidUtf8(entry));
    }
    return CreateRuffleFlash(parent, std::move(movies));
  };
  LinuxWindowFactory windows(*saver, system, registry, createFlash);
  ModeWindowContext context{*saver, files, registry, system, process.ModuleFileName()};
  windows.SetModeWindow(smConfigure, [&context] { RunSettingsDialog(context); });
  windows.SetModeWindow(smPreview, [&context] { RunPreviewWindow(context); });

  return RunSaver(*saver, process, files, registry, system, windows);
}
