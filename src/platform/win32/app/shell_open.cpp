#include "platform/win32/app/shell_open.h"

#include "platform/win32/base/windows_api.h"

#include <shellapi.h>

namespace saver::win32_platform {

void Win32Shell::ShellOpen(const std::string& target) {
  ShellExecuteA(nullptr, nullptr, target.c_str(), nullptr, nullptr, SW_SHOW);
}

}  // namespace saver::win32_platform
