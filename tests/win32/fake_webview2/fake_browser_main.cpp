// The stand-in runtime's browser process (msedgewebview2.exe, tests under Wine only): puts
// the web view's window into the saver's window, as a browser's own process does, so that the
// saver's thread never sees the input that goes to it. It paints the color the stand-in tells
// it, takes the keyboard focus when told, logs each color it paints (Wine shows no window of
// another process inside the saver's, so the tests read the colors here), the mouse presses
// and the keys it gets, and ends with its window. Started with "--type=renderer <process id>"
// it is the page's renderer instead, which does nothing but live until that process (the
// saver) ends, or until it is ended; the browser starts it when the stand-in asks. Each logs
// whether it is in a job.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "fake_log.h"
#include "fake_process.h"
#include "fake_web_view.h"

namespace {

using namespace fake_webview2;

void LogLine(const std::string& line) {
  AppendToLog(line);
}

const char* InputName(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
      return "WM_LBUTTONDOWN";
    case WM_RBUTTONDOWN:
      return "WM_RBUTTONDOWN";
    case WM_KEYDOWN:
      return "WM_KEYDOWN";
    case WM_SYSKEYDOWN:
      return "WM_SYSKEYDOWN";
    default:
      return nullptr;
  }
}

// A renderer for the page of the saver with this process id, started as this process's child.
LRESULT StartRenderer(DWORD host) {
  LogLine(JobLine("browser"));
  wchar_t program[MAX_PATH];
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring command =
      L"\"" + std::wstring(program) + L"\" --type=renderer " + std::to_wstring(host);
  DWORD id = 0;
  HANDLE renderer = StartProcess(command, &id);
  if (!renderer) return 0;
  CloseHandle(renderer);
  return static_cast<LRESULT>(id);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (const char* name = InputName(message)) {
    LogLine(std::string("window ") + name + " " + std::to_string(wParam));
    if (message != WM_SYSKEYDOWN) return 0;
  }
  switch (message) {
    case kPaintColor:
      SetWindowLongPtrW(window, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case kTakeFocus:
      SetFocus(window);
      return 0;
    case kStartRenderer:
      return StartRenderer(static_cast<DWORD>(wParam));
    case WM_MOUSEACTIVATE:
      SetFocus(window);
      return MA_ACTIVATE;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      const auto rgb = static_cast<uint32_t>(GetWindowLongPtrW(window, GWLP_USERDATA));
      char line[32];
      wsprintfA(line, "painted %06X", rgb);
      LogLine(line);
      HBRUSH brush = CreateSolidBrush(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
      RECT client;
      GetClientRect(window, &client);
      FillRect(dc, &client, brush);
      DeleteObject(brush);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

int RunRenderer(DWORD host) {
  LogLine(JobLine("renderer"));
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, host);
  if (!process) return 1;
  WaitForSingleObject(process, INFINITE);
  CloseHandle(process);
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
  constexpr wchar_t kRenderer[] = L"--type=renderer ";
  if (wcsncmp(commandLine, kRenderer, wcslen(kRenderer)) == 0) {
    return RunRenderer(static_cast<DWORD>(_wtoi(commandLine + wcslen(kRenderer))));
  }
  const auto parent = reinterpret_cast<HWND>(static_cast<uintptr_t>(_wtoi64(commandLine)));
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = kBrowserWindowClass;
  RegisterClassW(&windowClass);
  RECT client{};
  GetClientRect(parent, &client);
  // Hidden until the saver shows the web view.
  HWND window = CreateWindowExW(0, kBrowserWindowClass, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0,
                                client.right, client.bottom, parent, nullptr, instance, nullptr);
  if (!window) {
    LogLine("browser window failed");
    return 1;
  }
  LogLine("browser started");
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  LogLine("browser ended");
  return 0;
}
