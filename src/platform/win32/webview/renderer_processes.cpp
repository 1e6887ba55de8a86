#include "platform/win32/webview/renderer_processes.h"

#include "platform/win32/webview/webview_startup.h"

namespace saver::webview2 {
namespace {

// The exit code a renderer ended by the saver shows (Chromium's own for a killed process).
constexpr UINT kEndedExitCode = 1;

bool EndProcess(INT32 id) {
  const HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(id));
  if (!process) return false;
  const bool ended = TerminateProcess(process, kEndedExitCode) != FALSE;
  CloseHandle(process);
  return ended;
}

}  // namespace

bool EndRendererProcesses(ICoreWebView2Environment* environment) {
  ComPtr<ICoreWebView2Environment8> listing;
  ComPtr<ICoreWebView2ProcessInfoCollection> processes;
  if (!environment || FAILED(environment->QueryInterface(IID_Environment8, OutPointer(listing))) ||
      !listing || FAILED(listing->GetProcessInfos(processes.ReleaseAndGetAddressOf())) ||
      !processes) {
    return false;
  }
  UINT32 count = 0;
  if (FAILED(processes->get_Count(&count))) return false;
  bool ended = false;
  for (UINT32 i = 0; i < count; ++i) {
    ComPtr<ICoreWebView2ProcessInfo> process;
    ProcessKind kind = kProcessBrowser;
    INT32 id = 0;
    if (SUCCEEDED(processes->GetValueAtIndex(i, process.ReleaseAndGetAddressOf())) && process &&
        SUCCEEDED(process->get_Kind(&kind)) && kind == kProcessRenderer &&
        SUCCEEDED(process->get_ProcessId(&id)) && EndProcess(id)) {
      ended = true;
    }
  }
  return ended;
}

}  // namespace saver::webview2
