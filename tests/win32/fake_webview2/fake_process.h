#pragma once

#include <windows.h>

#include <string>

namespace fake_webview2 {

// Starts the command line as a child of this process. Returns its process handle (the caller
// closes it) and sets *id, or returns nullptr when it did not start.
inline HANDLE StartProcess(std::wstring command, DWORD* id) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info)) {
    return nullptr;
  }
  CloseHandle(info.hThread);
  *id = info.dwProcessId;
  return info.hProcess;
}

}  // namespace fake_webview2
