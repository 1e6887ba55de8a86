#include "platform/win32/webview/webview_startup.h"

#include "platform/win32/webview/environment_options.h"
#include "platform/win32/webview/webview2_callbacks.h"

namespace saver::webview2 {

struct WebViewStartup::State : std::enable_shared_from_this<State> {
  std::wstring clientLibrary;
  std::wstring userDataFolder;
  HWND parent = nullptr;
  int attemptsLeft = 0;
  bool environmentRetried = false;
  Done done;

  void Finish(HRESULT result, Started started = {}) {
    if (!done) return;
    Done call = std::move(done);
    done = nullptr;
    call(result, std::move(started));
  }

  void Attempt() {
    if (!done) return;
    --attemptsLeft;
    environmentRetried = false;
    RequestEnvironment();
  }

  void RequestEnvironment() {
    // Kept loaded: the runtime's objects live in it until the process ends.
    const HMODULE library = LoadLibraryW(clientLibrary.c_str());
    const auto create = library ? reinterpret_cast<CreateEnvironmentEntry>(reinterpret_cast<void*>(
                                      GetProcAddress(library, kCreateEnvironmentEntry)))
                                : nullptr;
    if (!create) return Finish(HRESULT_FROM_WIN32(GetLastError() ? GetLastError() : 1));
    std::weak_ptr<State> weak = weak_from_this();
    auto* handler = new EnvironmentCompleted([weak](HRESULT result, ICoreWebView2Environment* e) {
      if (auto state = weak.lock()) state->EnvironmentCreated(result, e);
      return S_OK;
    });
    auto* options = new EnvironmentOptions();
    const HRESULT result =
        create(TRUE, kInstalledRuntime, userDataFolder.c_str(), options, handler);
    options->Release();
    handler->Release();
    if (FAILED(result)) EnvironmentCreated(result, nullptr);
  }

  void EnvironmentCreated(HRESULT result, ICoreWebView2Environment* created) {
    ComPtr<ICoreWebView2Environment> environment;
    if (SUCCEEDED(result) && created)
      result = created->QueryInterface(IID_Environment, OutPointer(environment));
    if (SUCCEEDED(result) && !environment) result = E_NOINTERFACE;
    if (FAILED(result)) {
      if (!environmentRetried) {
        environmentRetried = true;
        return RequestEnvironment();
      }
      return AttemptFailed(result);
    }
    std::weak_ptr<State> weak = weak_from_this();
    auto* handler = new ControllerCompleted(
        [weak, environment](HRESULT result, ICoreWebView2Controller* controller) {
          if (auto state = weak.lock()) state->ControllerCreated(result, environment, controller);
          return S_OK;
        });
    result = environment->CreateCoreWebView2Controller(parent, handler);
    handler->Release();
    if (FAILED(result)) ControllerCreated(result, environment, nullptr);
  }

  void ControllerCreated(HRESULT result, const ComPtr<ICoreWebView2Environment>& environment,
                         ICoreWebView2Controller* created) {
    Started started{environment, nullptr};
    if (SUCCEEDED(result) && created)
      result = created->QueryInterface(IID_Controller, OutPointer(started.controller));
    if (SUCCEEDED(result) && !started.controller) result = E_NOINTERFACE;
    if (SUCCEEDED(result)) return Finish(S_OK, std::move(started));
    if (result == HRESULT_FROM_WIN32(ERROR_INVALID_STATE)) return Finish(result);
    AttemptFailed(result);
  }

  void AttemptFailed(HRESULT result) {
    if (attemptsLeft > 0) return Attempt();
    Finish(result);
  }
};

WebViewStartup::WebViewStartup(std::wstring clientLibrary, std::wstring userDataFolder, HWND parent,
                               int attempts, Done done)
    : state_(std::make_shared<State>()) {
  state_->clientLibrary = std::move(clientLibrary);
  state_->userDataFolder = std::move(userDataFolder);
  state_->parent = parent;
  state_->attemptsLeft = attempts;
  state_->done = std::move(done);
}

WebViewStartup::~WebViewStartup() {
  state_->done = nullptr;
}

void WebViewStartup::Start() {
  state_->Attempt();
}

}  // namespace saver::webview2
