// The stand-in WebView2 runtime's client library (tests under Wine only): the export the
// saver starts an environment with, the environment, and the stand-in's log.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "fake_args.h"
#include "fake_log.h"
#include "fake_web_view.h"

namespace fake_webview2 {
namespace {

constexpr char kEventsClass[] = "FakeWebView2Events";
constexpr UINT kRunLater = WM_APP + 1;
HINSTANCE module = nullptr;

LRESULT CALLBACK EventsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunLater) {
    auto* call = reinterpret_cast<std::function<void()>*>(lParam);
    (*call)();
    delete call;
    return 0;
  }
  if (message == WM_TIMER) {
    reinterpret_cast<FakeWebView*>(wParam)->Tick();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND EventsWindow() {
  static HWND window = nullptr;
  if (window) return window;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &EventsProc;
  windowClass.hInstance = module;
  windowClass.lpszClassName = kEventsClass;
  RegisterClassA(&windowClass);
  window = CreateWindowA(kEventsClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module, nullptr);
  return window;
}

int NumberSetting(const char* name) {
  char text[16] = {};
  return GetEnvironmentVariableA(name, text, 16) ? std::atoi(text) : 0;
}

// FAKE_WEBVIEW2_FAIL_CONTROLLERS=n: the first n controller creations fail (E_FAIL).
// FAKE_WEBVIEW2_INVALID_STATE=n: then the next n fail as while a browser started with other
// options still holds the user data folder (HRESULT_FROM_WIN32(ERROR_INVALID_STATE)).
// FAKE_WEBVIEW2_FAIL_LATER=n: once one was made, the next n fail (E_FAIL).
int controllerFailures = -1;
int invalidStates = -1;
int laterFailures = -1;
bool controllerMade = false;

HRESULT ControllerFailure() {
  if (controllerFailures < 0) {
    controllerFailures = NumberSetting("FAKE_WEBVIEW2_FAIL_CONTROLLERS");
    invalidStates = NumberSetting("FAKE_WEBVIEW2_INVALID_STATE");
    laterFailures = NumberSetting("FAKE_WEBVIEW2_FAIL_LATER");
  }
  if (controllerFailures > 0) {
    --controllerFailures;
    return E_FAIL;
  }
  if (invalidStates > 0) {
    --invalidStates;
    return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
  }
  if (controllerMade && laterFailures > 0) {
    --laterFailures;
    return E_FAIL;
  }
  controllerMade = true;
  return S_OK;
}

// FAKE_WEBVIEW2_BUSY_MS=n: for n ms from the first one, environments fail as while the previous
// run's browser process still holds the user data folder (HRESULT_FROM_WIN32(ERROR_BUSY)).
// FAKE_WEBVIEW2_DAMAGE_MARK: a user data folder holding a file "damaged" fails every
// environment (E_FAIL), as a damaged profile does.
ULONGLONG firstEnvironmentAt = 0;

HRESULT EnvironmentFailure(const std::wstring& userDataFolder) {
  const ULONGLONG now = GetTickCount64();
  if (firstEnvironmentAt == 0) firstEnvironmentAt = now;
  if (now - firstEnvironmentAt < static_cast<ULONGLONG>(NumberSetting("FAKE_WEBVIEW2_BUSY_MS"))) {
    return HRESULT_FROM_WIN32(ERROR_BUSY);
  }
  const std::wstring marker = userDataFolder + L"\\damaged";
  if (GetEnvironmentVariableA("FAKE_WEBVIEW2_DAMAGE_MARK", nullptr, 0) &&
      GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES) {
    return E_FAIL;
  }
  return S_OK;
}

// A completion handler (already held) is told of the failure later, as the runtime answers,
// and released; the log says what failed.
template <typename Handler>
void FailLater(Handler* handler, HRESULT failure, const char* what) {
  RunLater([handler, failure, what] {
    char line[64];
    wsprintfA(line, "%s failed %08lX", what, static_cast<unsigned long>(failure));
    Log(line);
    handler->Invoke(failure, nullptr);
    handler->Release();
  });
}

// The browser and renderer processes running.
std::vector<std::pair<DWORD, ProcessKind>> processes;

class FakeEnvironment final : public Unknown<ICoreWebView2Environment8> {
 public:
  HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(
      HWND parent, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) override {
    if (!handler) return E_POINTER;
    Log("controller asked for");
    handler->AddRef();
    if (const HRESULT failure = ControllerFailure(); FAILED(failure)) {
      FailLater(handler, failure, "controller");
      return S_OK;
    }
    auto* controller = new FakeController(this, parent);
    RunLater([handler, controller] {
      const bool started = controller->Started();
      Log(started ? "controller created" : "controller failed");
      handler->Invoke(started ? S_OK : E_FAIL, started ? controller : nullptr);
      handler->Release();
      controller->Release();
    });
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE
  CreateWebResourceResponse(IStream* content, int status, LPCWSTR, LPCWSTR headers,
                            ICoreWebView2WebResourceResponse** response) override {
    if (!response) return E_POINTER;
    *response = new FakeResponse(content, status, headers ? headers : L"");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_BrowserVersionString(LPWSTR* version) override {
    if (!version) return E_POINTER;
    *version = CoTaskCopy(L"120.0.0.1");
    return S_OK;
  }
  FAKE_UNUSED(add_NewBrowserVersionAvailable, ICoreWebView2NewBrowserVersionAvailableEventHandler*,
              EventToken*)
  FAKE_UNUSED(remove_NewBrowserVersionAvailable, EventToken)
  FAKE_UNUSED(CreateWebResourceRequest, LPCWSTR, LPCWSTR, IStream*, LPCWSTR,
              ICoreWebView2WebResourceRequest**)
  FAKE_UNUSED(CreateCoreWebView2CompositionController, HWND,
              ICoreWebView2CreateCoreWebView2CompositionControllerCompletedHandler*)
  FAKE_UNUSED(CreateCoreWebView2PointerInfo, ICoreWebView2PointerInfo**)
  FAKE_UNUSED(GetAutomationProviderForWindow, HWND, IUnknown**)
  FAKE_UNUSED(add_BrowserProcessExited, ICoreWebView2BrowserProcessExitedEventHandler*, EventToken*)
  FAKE_UNUSED(remove_BrowserProcessExited, EventToken)
  FAKE_UNUSED(CreatePrintSettings, ICoreWebView2PrintSettings**)
  FAKE_UNUSED(get_UserDataFolder, LPWSTR*)
  FAKE_UNUSED(add_ProcessInfosChanged, ICoreWebView2ProcessInfosChangedEventHandler*, EventToken*)
  FAKE_UNUSED(remove_ProcessInfosChanged, EventToken)
  HRESULT STDMETHODCALLTYPE GetProcessInfos(ICoreWebView2ProcessInfoCollection** infos) override {
    if (!infos) return E_POINTER;
    Log("process infos asked for");
    *infos = new FakeProcessInfos(processes);
    return S_OK;
  }

 private:
  ~FakeEnvironment() override { Log("environment released"); }
  // FAKE_WEBVIEW2_NO_PROCESS_INFOS: a runtime from before GetProcessInfos.
  bool Accepts(REFIID iid) const override {
    if (iid == IID_Environment8) {
      return !GetEnvironmentVariableA("FAKE_WEBVIEW2_NO_PROCESS_INFOS", nullptr, 0);
    }
    return iid == IID_Environment;
  }
};

std::wstring OptionText(
    ICoreWebView2EnvironmentOptions* options,
    HRESULT (STDMETHODCALLTYPE ICoreWebView2EnvironmentOptions::*get)(LPWSTR*)) {
  LPWSTR value = nullptr;
  if (!options || FAILED((options->*get)(&value)) || !value) return L"";
  std::wstring text(value);
  CoTaskMemFree(value);
  return text;
}

}  // namespace

void Log(const std::string& line) {
  AppendToLog(line);
}

void RunLater(std::function<void()> call) {
  PostMessageA(EventsWindow(), kRunLater, 0,
               reinterpret_cast<LPARAM>(new std::function<void()>(std::move(call))));
}

void ProcessStarted(DWORD id, ProcessKind kind) {
  processes.emplace_back(id, kind);
}

void ProcessEnded(DWORD id) {
  std::erase_if(processes, [id](const auto& process) { return process.first == id; });
}

int& ProcessesEnded() {
  static int ended = 0;
  return ended;
}

void StartTicks(FakeWebView* webView) {
  SetTimer(EventsWindow(), reinterpret_cast<UINT_PTR>(webView), 20, nullptr);
}

void StopTicks(FakeWebView* webView) {
  KillTimer(EventsWindow(), reinterpret_cast<UINT_PTR>(webView));
}

std::wstring ModuleFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(module, path, MAX_PATH);
  std::wstring folder(path);
  return folder.substr(0, folder.find_last_of(L'\\'));
}

LPWSTR CoTaskCopy(const std::wstring& text) {
  auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
  if (copy) lstrcpyW(copy, text.c_str());
  return copy;
}

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

}  // namespace fake_webview2

using namespace fake_webview2;

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) module = instance;
  return TRUE;
}

extern "C" __declspec(dllexport) HRESULT STDMETHODCALLTYPE
    CreateWebViewEnvironmentWithOptionsInternal(
        BOOL, int runtimeKind, LPCWSTR userDataFolder, ICoreWebView2EnvironmentOptions* options,
        ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler) {
  if (!handler) return E_POINTER;
  Log("environment kind " + std::to_string(runtimeKind) + " data " +
      Narrow(userDataFolder ? userDataFolder : L"(none)") + " arguments " +
      Narrow(
          OptionText(options, &ICoreWebView2EnvironmentOptions::get_AdditionalBrowserArguments)));
  handler->AddRef();
  if (const HRESULT failure = EnvironmentFailure(userDataFolder ? userDataFolder : L"");
      FAILED(failure)) {
    FailLater(handler, failure, "environment");
    return S_OK;
  }
  auto* environment = new FakeEnvironment();
  RunLater([handler, environment] {
    handler->Invoke(S_OK, environment);
    handler->Release();
    environment->Release();
  });
  return S_OK;
}

extern "C" __declspec(dllexport) HRESULT STDMETHODCALLTYPE DllCanUnloadNow() {
  return S_FALSE;
}
