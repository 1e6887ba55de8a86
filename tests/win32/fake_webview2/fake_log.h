#pragma once

#include <windows.h>

#include <fstream>
#include <string>

namespace fake_webview2 {

// One line onto the log FAKE_WEBVIEW2_LOG names. The client library and the browser process
// write it at the same time; a mutex of their own keeps one from overwriting the other's line.
inline void AppendToLog(const std::string& line) {
  char path[MAX_PATH];
  if (!GetEnvironmentVariableA("FAKE_WEBVIEW2_LOG", path, MAX_PATH)) return;
  HANDLE mutex = CreateMutexA(nullptr, FALSE, "FakeWebView2Log");
  if (mutex) WaitForSingleObject(mutex, 5000);
  std::ofstream(path, std::ios::app | std::ios::binary) << line << "\n";
  if (mutex) {
    ReleaseMutex(mutex);
    CloseHandle(mutex);
  }
}

}  // namespace fake_webview2
