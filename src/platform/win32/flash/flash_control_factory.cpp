#include "platform/win32/flash/flash_control_factory.h"

#include "platform/win32/flash/flash_control_choice.h"
#include "platform/win32/flash/ole_flash_control.h"

namespace saver::win32_platform {

std::unique_ptr<Win32FlashControl> CreateWindowFlashControl(
    const RuffleWebHost& host, const std::vector<std::string>& flashList) {
  std::optional<InstalledRuntime> runtime = FindInstalledRuntime();
  std::optional<RuffleResources> resources = RuffleResources::Load(GetModuleHandleA(nullptr));
  const FlashPlayers players{CheckRegisteredFlash(), runtime.has_value(), resources.has_value()};
  std::string failure =
      "no Flash player: the Flash control cannot play here, and Ruffle needs"
      " the WebView2 runtime and its own files";
  for (FlashControlKind kind : FlashControlsToTry(players)) {
    try {
      if (kind == FlashControlKind::Ole) return std::make_unique<OleFlashControl>(host.window);
      return CreateRuffleWebFlash(host, flashList, std::move(*runtime), std::move(*resources));
    } catch (const FlashError& error) {
      failure = error.what();
    }
  }
  throw FlashError(failure);
}

}  // namespace saver::win32_platform
