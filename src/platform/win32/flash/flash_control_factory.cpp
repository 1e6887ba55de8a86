#include "platform/win32/flash/flash_control_factory.h"

#include "platform/win32/flash/flash_control_choice.h"
#include "platform/win32/flash/ole_flash_control.h"

namespace saver::win32_platform {
namespace {

WindowFlashControl CreateOle(HWND window) {
  auto control = std::make_unique<OleFlashControl>(window);
  OleFlashControl* ole = control.get();
  return {std::move(control), [ole](int32_t width, int32_t height) { ole->Resize(width, height); }};
}

WindowFlashControl CreateRuffle(const RuffleWebHost& host,
                                const std::vector<std::string>& flashList, InstalledRuntime runtime,
                                RuffleResources resources) {
  std::unique_ptr<RuffleWebFlash> control =
      CreateRuffleWebFlash(host, flashList, std::move(runtime), std::move(resources));
  RuffleWebFlash* ruffle = control.get();
  return {std::move(control),
          [ruffle](int32_t width, int32_t height) { ruffle->Resize(width, height); }};
}

}  // namespace

WindowFlashControl CreateWindowFlashControl(const RuffleWebHost& host,
                                            const std::vector<std::string>& flashList) {
  std::optional<InstalledRuntime> runtime = FindInstalledRuntime();
  std::optional<RuffleResources> resources = RuffleResources::Load(GetModuleHandleA(nullptr));
  const FlashPlayers players{CheckRegisteredFlash(), runtime.has_value(), resources.has_value()};
  std::string failure =
      "no Flash player: the Flash control cannot play here, and Ruffle needs"
      " the WebView2 runtime and its own files";
  for (FlashControlKind kind : FlashControlsToTry(players)) {
    try {
      if (kind == FlashControlKind::Ole) return CreateOle(host.window);
      return CreateRuffle(host, flashList, std::move(*runtime), std::move(*resources));
    } catch (const FlashError& error) {
      failure = error.what();
    }
  }
  throw FlashError(failure);
}

}  // namespace saver::win32_platform
