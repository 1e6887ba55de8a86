#pragma once

#include "platform/win32/base/windows_api.h"

#include <string>
#include <vector>

#include "platform/window_factory.h"

namespace saver::win32_platform {

// The application object on Win32: COM (single-threaded apartment, through OLE), the common
// controls, and the application's own hidden window, which owns the application's message
// boxes and the top-level preview. It runs the window start-up asks for; the player's Flash
// control may load the entries of flashList only (start-up fills it before any window runs).
class Win32WindowFactory final : public IWindowFactory {
 public:
  explicit Win32WindowFactory(const std::vector<std::string>& flashList) : flashList_(flashList) {}
  ~Win32WindowFactory() override;
  Win32WindowFactory(const Win32WindowFactory&) = delete;
  Win32WindowFactory& operator=(const Win32WindowFactory&) = delete;

  bool InitializeApplication() override;
  void RunPlayerWindow(const PlayerFormFactory& createForm) override;
  void RunSettingsDialog(const DialogFormFactory& createForm) override;
  void RunPreviewWindow(const PreviewFormFactory& createForm) override;

 private:
  const std::vector<std::string>& flashList_;
  HWND applicationWindow_ = nullptr;
  bool oleInitialized_ = false;
};

}  // namespace saver::win32_platform
