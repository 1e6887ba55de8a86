#pragma once

#include "platform/shell.h"

namespace saver::win32_platform {

// Links through the shell (ShellExecuteA: no verb, no parameters, no folder, no owner, shown
// normally). The core hands over only targets it has checked.
class Win32Shell final : public IShell {
 public:
  void ShellOpen(const std::string& target) override;
};

}  // namespace saver::win32_platform
