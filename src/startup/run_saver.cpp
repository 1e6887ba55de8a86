/*
 * Plugs the system's password-change call into the start-up context and passes control to
 * RunMainRoutine.
 */
#include "startup/main_routine.h"
#include "startup/services/saver_services.h"

namespace saver {

int RunSaver(TSaverProcess& saver, IProcess& process, IFileSystem& files, IRegistry& registry,
             ISystemApi& system, IShell& shell, IWindowFactory& windows) {
  // The lambda captures system by reference, and the context is used only within this call.
  TStartupContext context{
      process, files, registry, system, shell, windows, [&system](const TStartupState& startup) {
        ChangeSaverPassword(system, startup);
      }};
  return RunMainRoutine(saver, context);
}

}  // namespace saver
