#include "platform/win32/flash/player_web_view.h"

#include <shlwapi.h>

#include "platform/flash_control.h"
#include "platform/win32/app/modal_wait.h"
#include "platform/win32/base/text_encoding.h"
#include "platform/win32/webview/renderer_processes.h"
#include "platform/win32/webview/user_data_folder.h"
#include "platform/win32/webview/webview2_callbacks.h"

namespace saver::win32_platform {
namespace {

using namespace webview2;

// How long WebView2 may take to start before the saver gives up on it. A first start on a slow
// machine takes seconds; Microsoft gives no bound.
constexpr DWORD kStartTimeoutMs = 60000;
// Environment and controller are tried this often in all (Microsoft asks for retries).
constexpr int kStartAttempts = 3;
// A page whose process ends is loaded again at once this many times in a row; a frame shown
// starts the count again.
constexpr int kMaxReloads = 3;

// A string WebView2 handed out, freed when it goes.
std::wstring TakeString(LPWSTR text) {
  std::wstring copy = text ? text : L"";
  CoTaskMemFree(text);
  return copy;
}

[[noreturn]] void Fail(const char* what, HRESULT result) {
  char code[16];
  wsprintfA(code, "%08lX", static_cast<unsigned long>(result));
  throw FlashError(std::string("WebView2: ") + what + " (0x" + code + ")");
}

}  // namespace

PlayerWebView::PlayerWebView(HWND parent, const InstalledRuntime& runtime, Handlers handlers,
                             const Wait& wait)
    : parent_(parent), handlers_(std::move(handlers)) {
  const std::optional<std::wstring> userData = WebViewUserDataFolder();
  if (!userData) throw FlashError("WebView2: no user data folder can be made");
  bool finished = false;
  HRESULT result = E_PENDING;
  WebViewStartup startup(runtime.clientLibrary, *userData, parent, kStartAttempts,
                         [&](HRESULT outcome, WebViewStartup::Started started) {
                           finished = true;
                           result = outcome;
                           started_ = std::move(started);
                         });
  startup.Start();
  const bool done = WaitWhileRunningMessages(
      [&] { return finished || (wait.closing && wait.closing()); }, kStartTimeoutMs, wait.filter);
  if (!finished && wait.closing && wait.closing()) return;  // the player is going anyway
  if (!done) Fail("the runtime did not start in time", HRESULT_FROM_WIN32(ERROR_TIMEOUT));
  if (FAILED(result)) Fail("the runtime did not start", result);
  const HRESULT got = started_.controller->get_CoreWebView2(webView_.ReleaseAndGetAddressOf());
  if (FAILED(got) || !webView_) {
    started_.controller->Close();
    Fail("no web view", got);
  }
  Configure();
  AddHandlers();
  watchdog_ = std::make_unique<PageWatchdog>(
      parent, [this](std::chrono::milliseconds waited) { Stuck(waited); });
}

PlayerWebView::~PlayerWebView() {
  watchdog_.reset();
  // Closing the controller ends its browser process once nothing else holds it.
  if (started_.controller) started_.controller->Close();
}

void PlayerWebView::Configure() {
  ComPtr<ICoreWebView2Settings> settings;
  if (SUCCEEDED(webView_->get_Settings(settings.ReleaseAndGetAddressOf())) && settings) {
    settings->put_AreDefaultContextMenusEnabled(FALSE);
    settings->put_AreDevToolsEnabled(FALSE);
    settings->put_IsStatusBarEnabled(FALSE);
    settings->put_IsZoomControlEnabled(FALSE);
    settings->put_AreDefaultScriptDialogsEnabled(FALSE);
    settings->put_AreHostObjectsAllowed(FALSE);
    settings->put_IsBuiltInErrorPageEnabled(FALSE);
    settings->put_IsWebMessageEnabled(TRUE);
    settings->put_IsScriptEnabled(TRUE);
    ComPtr<ICoreWebView2Settings3> keys;
    if (SUCCEEDED(settings->QueryInterface(IID_Settings3, OutPointer(keys))) && keys) {
      keys->put_AreBrowserAcceleratorKeysEnabled(FALSE);
    }
  }
  ComPtr<ICoreWebView2Controller2> colored;
  if (SUCCEEDED(started_.controller->QueryInterface(IID_Controller2, OutPointer(colored))) &&
      colored) {
    colored->put_DefaultBackgroundColor(Color{255, 0, 0, 0});  // black, as the player window
  }
}

void PlayerWebView::AddHandlers() {
  EventToken token{};
  auto* message = new WebMessageReceived(
      [this](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) {
        LPWSTR text = nullptr;
        if (args && SUCCEEDED(args->TryGetWebMessageAsString(&text)) && handlers_.message) {
          handlers_.message(WideToUtf8(TakeString(text)));
        }
        return S_OK;
      });
  webView_->add_WebMessageReceived(message, &token);
  message->Release();
  auto* request = new WebResourceRequested(
      [this](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
        if (args) Answer(args);
        return S_OK;
      });
  webView_->add_WebResourceRequested(request, &token);
  request->Release();
  // The page is the one address the view may show: movies open no pages, no windows.
  auto* navigation = new NavigationStarting(
      [this](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
        LPWSTR uri = nullptr;
        if (args && (FAILED(args->get_Uri(&uri)) || TakeString(uri) != pageUri_)) {
          args->put_Cancel(TRUE);
        }
        return S_OK;
      });
  webView_->add_NavigationStarting(navigation, &token);
  webView_->add_FrameNavigationStarting(navigation, &token);
  navigation->Release();
  auto* window =
      new NewWindowRequested([](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) {
        if (args) args->put_Handled(TRUE);  // handled: no window opens
        return S_OK;
      });
  webView_->add_NewWindowRequested(window, &token);
  window->Release();
  auto* permission =
      new PermissionRequested([](ICoreWebView2*, ICoreWebView2PermissionRequestedEventArgs* args) {
        if (args) args->put_State(kPermissionDeny);
        return S_OK;
      });
  webView_->add_PermissionRequested(permission, &token);
  permission->Release();
  auto* failed = new webview2::ProcessFailed(
      [this](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* args) {
        OnProcessFailed(args);
        return S_OK;
      });
  webView_->add_ProcessFailed(failed, &token);
  failed->Release();
}

// A page whose process ended is loaded again in a fresh one, a few times in a row; a browser
// process that ended takes the view with it, and the load limit moves on from then. A renderer
// that is only slow to take input is left to the watchdog.
void PlayerWebView::OnProcessFailed(ICoreWebView2ProcessFailedEventArgs* args) {
  ProcessFailedKind kind = kRenderProcessExited;
  if (args && SUCCEEDED(args->get_ProcessFailedKind(&kind)) && kind == kRenderProcessUnresponsive) {
    return;
  }
  if (watchdog_) watchdog_->Stop();
  if (reloads_++ < kMaxReloads && webView_) webView_->Reload();
  if (handlers_.pageEnded) handlers_.pageEnded();
}

// The stuck renderer is ended at once, and WebView2 reports it ended (ProcessFailed). Closing
// the web view instead would leave ending it to Chromium's clean-up, which a fresh view of the
// same page could find still running and be put into.
void PlayerWebView::Stuck(std::chrono::milliseconds waited) {
  if (handlers_.pageStuck) handlers_.pageStuck(waited);
  if (!EndRendererProcesses(started_.environment.Get())) Renew();
}

// Closing the web view takes its frozen picture with it, and Chromium ends the renderer no page
// uses any more. Until the fresh one comes the player shows black.
void PlayerWebView::Renew() {
  watchdog_->Stop();
  started_.controller->Close();
  started_.controller.Reset();
  webView_.Reset();
  if (handlers_.pageEnded) handlers_.pageEnded();
  std::weak_ptr<PlayerWebView*> self = self_;
  auto* created = new ControllerCompleted([self](HRESULT result, ICoreWebView2Controller* made) {
    if (const std::shared_ptr<PlayerWebView*> view = self.lock()) {
      (*view)->Renewed(result, made);
    } else if (made) {
      made->Close();
    }
    return S_OK;
  });
  const HRESULT asked = started_.environment->CreateCoreWebView2Controller(parent_, created);
  created->Release();
  if (FAILED(asked)) Renewed(asked, nullptr);
}

// A web view that cannot be made leaves the player on black, and the load limit moves on.
void PlayerWebView::Renewed(HRESULT result, ICoreWebView2Controller* made) {
  if (SUCCEEDED(result) && made &&
      SUCCEEDED(made->QueryInterface(IID_Controller, OutPointer(started_.controller))) &&
      started_.controller &&
      SUCCEEDED(started_.controller->get_CoreWebView2(webView_.ReleaseAndGetAddressOf())) &&
      webView_) {
    Configure();
    AddHandlers();
    if (shown_) Show(bounds_.right, bounds_.bottom);
    return Load(pageUri_, hostFilter_);
  }
  if (started_.controller) started_.controller->Close();
  started_.controller.Reset();
  webView_.Reset();
}

void PlayerWebView::Watch() {
  if (Started()) watchdog_->Start(webView_.Get());
}

void PlayerWebView::MovieStarting() {
  if (watchdog_) watchdog_->MovieStarting();
}

void PlayerWebView::PageShowing() {
  reloads_ = 0;
  if (watchdog_) watchdog_->MovieShowing();
}

namespace {

// A request being answered: answered later, it holds WebView2's deferral until then.
struct PendingAnswer {
  ComPtr<ICoreWebView2WebResourceRequestedEventArgs> args;
  ComPtr<ICoreWebView2Environment> environment;
  ComPtr<ICoreWebView2Deferral> deferral;
  bool answered = false;
};

void Reply(PendingAnswer& pending, const PlayerWebView::Response& answer) {
  if (pending.answered) return;
  pending.answered = true;
  ComPtr<IStream> body;
  if (answer.status == 200 && answer.body) {
    body.Attach(SHCreateMemStream(reinterpret_cast<const BYTE*>(answer.body->data()),
                                  static_cast<UINT>(answer.body->size())));
  }
  const std::wstring headers =
      answer.status == 200 ? L"Content-Type: " + Utf8ToWide(answer.contentType) : L"";
  ComPtr<ICoreWebView2WebResourceResponse> response;
  if (SUCCEEDED(pending.environment->CreateWebResourceResponse(
          body.Get(), answer.status, answer.status == 200 ? L"OK" : L"Not Found", headers.c_str(),
          response.ReleaseAndGetAddressOf())) &&
      response) {
    pending.args->put_Response(response.Get());
  }
  if (pending.deferral) pending.deferral->Complete();
}

}  // namespace

void PlayerWebView::Answer(ICoreWebView2WebResourceRequestedEventArgs* args) {
  ComPtr<ICoreWebView2WebResourceRequest> request;
  LPWSTR uri = nullptr;
  if (FAILED(args->get_Request(request.ReleaseAndGetAddressOf())) || !request ||
      FAILED(request->get_Uri(&uri))) {
    return;
  }
  auto pending = std::make_shared<PendingAnswer>();
  pending->args = args;
  pending->environment = started_.environment;
  if (!handlers_.request) return Reply(*pending, Response{});
  handlers_.request(WideToUtf8(TakeString(uri)),
                    [pending](const Response& answer) { Reply(*pending, answer); });
  if (!pending->answered) args->GetDeferral(pending->deferral.ReleaseAndGetAddressOf());
}

void PlayerWebView::Show(int32_t width, int32_t height) {
  shown_ = true;
  Resize(width, height);
  if (!Started()) return;
  started_.controller->put_IsVisible(TRUE);
  Focus();
}

void PlayerWebView::Focus() {
  if (Started()) started_.controller->MoveFocus(kMoveFocusProgrammatic);
}

void PlayerWebView::Resize(int32_t width, int32_t height) {
  bounds_ = RECT{0, 0, width, height};
  if (Started()) started_.controller->put_Bounds(RECT{0, 0, width, height});
}

void PlayerWebView::Load(const std::wstring& pageUri, const std::wstring& hostFilter) {
  if (!Started()) return;
  pageUri_ = pageUri;
  hostFilter_ = hostFilter;
  webView_->AddWebResourceRequestedFilter(hostFilter.c_str(), kWebResourceContextAll);
  webView_->Navigate(pageUri.c_str());
}

void PlayerWebView::Run(const std::string& script) {
  if (Started()) webView_->ExecuteScript(Utf8ToWide(script).c_str(), nullptr);
}

}  // namespace saver::win32_platform
