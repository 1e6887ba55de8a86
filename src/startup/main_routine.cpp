#include "startup/main_routine.h"

#include <memory>

#include "dialog/config_form.h"
#include "player/flash_fullscreen_form.h"
#include "preview/preview_form.h"
#include "startup/command_line.h"
#include "startup/load_saver_settings.h"

namespace saver {

namespace {

// Creates the mode's one window as the main window and runs the message loop until it has
// closed. Change-password without a window handle creates no window: the loop returns at once.
void RunModeWindow(TSaverProcess& saver, TStartupContext& context) {
  IWindowFactory& windows = context.Windows;
  switch (saver.Startup.SaverMode) {
    case smFullScreen:
      windows.RunPlayerWindow([&](IPlayerHost& host) {
        return std::make_unique<TFlashFullscreenForm>(saver, host, context.Shell, context.System,
                                                      context.Registry);
      });
      break;
    case smConfigure:
      windows.RunSettingsDialog([&](IDialogHost& host) {
        return std::make_unique<TDistributeConfigForm>(saver.SaverSetting, saver.Location,
                                                       context.Files, host, context.Shell);
      });
      break;
    case smPreview:
      windows.RunPreviewWindow([&](IPreviewHost& host) {
        return std::make_unique<TOtherPreviewForm>(saver.Startup, saver.SaverSetting,
                                                   saver.Location, context.Files, host,
                                                   context.Shell, context.Process.ModuleFileName());
      });
      break;
    case smChangePassword:
      break;
  }
}

}  // namespace

int RunMainRoutine(TSaverProcess& saver, TStartupContext& context) {
  // A second copy ends silently whatever it was asked for; a lock that cannot be made at all
  // lets this copy run unprotected.
  if (context.Process.CreateSingleInstanceMutex(kSingleInstanceMutexName) ==
      MutexResult::AlreadyExists) {
    return 0;
  }
  TStartupState& startup = saver.Startup;
  ParseCommandLine(startup, context.Process);
  LoadSaverSettings(saver, context.Process, context.Files, context.Registry);

  if (startup.SaverMode == smChangePassword && startup.ParentWindow != 0) {
    if (context.ChangeSaverPassword) context.ChangeSaverPassword(startup);
    return 0;
  }
  if (!context.Windows.InitializeApplication()) return kNoApplicationExitCode;
  RunModeWindow(saver, context);

  if (startup.SaverMode == smFullScreen && startup.PreviousForeground != 0) {
    context.Process.SetForegroundWindow(startup.PreviousForeground);
  }
  return 0;
}

}  // namespace saver
