#include "platform/win32/base/win32_process.h"

#include "platform/win32/base/windows_api.h"

namespace saver::win32_platform {

MutexResult Win32Process::CreateSingleInstanceMutex(const std::string& name) {
  // Default security, not owned; the handle stays open until the process ends.
  HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
  const DWORD error = GetLastError();
  if (mutex != nullptr && error == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return MutexResult::AlreadyExists;
  }
  if (error == ERROR_ALREADY_EXISTS) return MutexResult::AlreadyExists;
  return mutex != nullptr ? MutexResult::Created : MutexResult::Failed;
}

std::string Win32Process::CommandLine() {
  const char* line = GetCommandLineA();
  return line ? line : "";
}

std::string Win32Process::ModuleFileName() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

WindowHandle Win32Process::GetForegroundWindow() {
  return reinterpret_cast<WindowHandle>(::GetForegroundWindow());
}

void Win32Process::SetForegroundWindow(WindowHandle window) {
  ::SetForegroundWindow(reinterpret_cast<HWND>(window));
}

uint32_t Win32Process::MillisecondsSinceMidnightUtc() {
  SYSTEMTIME now;
  GetSystemTime(&now);
  return ((now.wHour * 60u + now.wMinute) * 60u + now.wSecond) * 1000u + now.wMilliseconds;
}

}  // namespace saver::win32_platform
