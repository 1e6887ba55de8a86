#include "startup/main_routine.h"

#include "startup/command_line.h"
#include "startup/load_saver_settings.h"

namespace saver {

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
  context.Windows.InitializeApplication();
  // Change-password without a window handle creates no window: the loop returns at once.
  if (startup.SaverMode != smChangePassword) context.Windows.RunMainWindow(startup.SaverMode);

  if (startup.SaverMode == smFullScreen && startup.PreviousForeground != 0) {
    context.Process.SetForegroundWindow(startup.PreviousForeground);
  }
  return 0;
}

}  // namespace saver
