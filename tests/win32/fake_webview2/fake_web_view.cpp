#include "fake_web_view.h"

#include <initializer_list>

#include "fake_process.h"

namespace fake_webview2 {
namespace {

template <typename Handler>
HRESULT Keep(Handler* handler, Handler** slot, EventToken* token, const char* what) {
  if (!handler || !token) return E_POINTER;
  handler->AddRef();
  if (*slot) (*slot)->Release();
  *slot = handler;
  token->value = 1;
  Log(std::string("handler ") + what);
  return S_OK;
}

// A handler the stand-in takes and never calls.
HRESULT Ignore(EventToken* token, const char* what) {
  if (token) token->value = 1;
  Log(std::string("handler ") + what);
  return S_OK;
}

// The browser window's process: started with the parent window's handle, it puts a window of
// its own in it and answers when that window exists.
HWND StartBrowser(HWND parent, HANDLE* process) {
  std::wstring command = L"\"" + ModuleFolder() + L"\\msedgewebview2.exe\" " +
                         std::to_wstring(reinterpret_cast<uintptr_t>(parent));
  DWORD id = 0;
  *process = StartProcess(command, &id);
  if (!*process) {
    Log("browser did not start");
    return nullptr;
  }
  WaitForInputIdle(*process, 20000);
  return FindWindowExW(parent, nullptr, kBrowserWindowClass, nullptr);
}

}  // namespace

FakeController::FakeController(ICoreWebView2Environment* environment, HWND parent) {
  window_ = StartBrowser(parent, &browser_);
  if (browser_) ProcessStarted(GetProcessId(browser_), kProcessBrowser);
  if (window_) webView_ = new FakeWebView(environment, window_);
}

FakeController::~FakeController() {
  Close();
  if (browser_) CloseHandle(browser_);
  Log("controller released");
}

HRESULT STDMETHODCALLTYPE FakeController::get_IsVisible(BOOL* visible) {
  if (!visible) return E_POINTER;
  *visible = window_ && IsWindowVisible(window_);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeController::put_IsVisible(BOOL visible) {
  Log(std::string("visible ") + (visible ? "1" : "0"));
  if (window_) ShowWindow(window_, visible ? SW_SHOWNA : SW_HIDE);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeController::put_Bounds(RECT bounds) {
  Log("bounds " + std::to_string(bounds.left) + " " + std::to_string(bounds.top) + " " +
      std::to_string(bounds.right) + " " + std::to_string(bounds.bottom));
  if (window_) {
    SetWindowPos(window_, nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                 bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeController::MoveFocus(MoveFocusReason) {
  Log("focus");
  if (window_) PostMessageW(window_, kTakeFocus, 0, 0);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeController::Close() {
  if (!webView_) return S_OK;
  Log("closed");
  webView_->Closed();
  webView_->Release();
  webView_ = nullptr;
  if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
  window_ = nullptr;
  if (browser_) ProcessEnded(GetProcessId(browser_));
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeController::get_CoreWebView2(ICoreWebView2** webView) {
  if (!webView) return E_POINTER;
  *webView = webView_;
  if (webView_) webView_->AddRef();
  return webView_ ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE FakeController::put_DefaultBackgroundColor(Color color) {
  char line[64];
  wsprintfA(line, "default background %02x %02x%02x%02x", color.A, color.R, color.G, color.B);
  Log(line);
  return S_OK;
}

FakeWebView::FakeWebView(ICoreWebView2Environment* environment, HWND browserWindow)
    : environment_(environment), browserWindow_(browserWindow) {
  environment_->AddRef();
}

FakeWebView::~FakeWebView() {
  Closed();
  environment_->Release();
  settings_->Release();
}

// The browser ends a renderer no page uses, stuck or not.
void FakeWebView::Closed() {
  if (closed_) return;
  closed_ = true;
  StopTicks(this);
  if (renderer_) {
    ProcessEnded(GetProcessId(renderer_));
    TerminateProcess(renderer_, 0);
    CloseHandle(renderer_);
    renderer_ = nullptr;
  }
  for (auto* handler : unanswered_) handler->Release();
  unanswered_.clear();
  for (IUnknown* handler : std::initializer_list<IUnknown*>{navigationStarting_, resourceRequested_,
                                                            messageReceived_, processFailed_}) {
    if (handler) handler->Release();
  }
  navigationStarting_ = nullptr;
  resourceRequested_ = nullptr;
  messageReceived_ = nullptr;
  processFailed_ = nullptr;
}

HRESULT STDMETHODCALLTYPE FakeWebView::get_Settings(ICoreWebView2Settings** settings) {
  if (!settings) return E_POINTER;
  settings_->AddRef();
  *settings = settings_;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeWebView::add_NavigationStarting(
    ICoreWebView2NavigationStartingEventHandler* handler, EventToken* token) {
  return Keep(handler, &navigationStarting_, token, "NavigationStarting");
}

HRESULT STDMETHODCALLTYPE FakeWebView::add_FrameNavigationStarting(
    ICoreWebView2NavigationStartingEventHandler*, EventToken* token) {
  return Ignore(token, "FrameNavigationStarting");
}

HRESULT STDMETHODCALLTYPE FakeWebView::add_PermissionRequested(
    ICoreWebView2PermissionRequestedEventHandler*, EventToken* token) {
  return Ignore(token, "PermissionRequested");
}

HRESULT STDMETHODCALLTYPE FakeWebView::get_BrowserProcessId(UINT32* id) {
  if (!id) return E_POINTER;
  DWORD browser = 0;
  if (browserWindow_) GetWindowThreadProcessId(browserWindow_, &browser);
  *id = browser;
  return browser ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE
FakeWebView::add_ProcessFailed(ICoreWebView2ProcessFailedEventHandler* handler, EventToken* token) {
  return Keep(handler, &processFailed_, token, "ProcessFailed");
}

HRESULT STDMETHODCALLTYPE FakeWebView::add_NewWindowRequested(
    ICoreWebView2NewWindowRequestedEventHandler*, EventToken* token) {
  return Ignore(token, "NewWindowRequested");
}

HRESULT STDMETHODCALLTYPE FakeWebView::add_WebMessageReceived(
    ICoreWebView2WebMessageReceivedEventHandler* handler, EventToken* token) {
  return Keep(handler, &messageReceived_, token, "WebMessageReceived");
}

HRESULT STDMETHODCALLTYPE FakeWebView::add_WebResourceRequested(
    ICoreWebView2WebResourceRequestedEventHandler* handler, EventToken* token) {
  return Keep(handler, &resourceRequested_, token, "WebResourceRequested");
}

HRESULT STDMETHODCALLTYPE FakeWebView::AddWebResourceRequestedFilter(LPCWSTR uri,
                                                                     WebResourceContext) {
  if (!uri) return E_POINTER;
  filters_.emplace_back(uri);
  Log("filter " + Narrow(uri));
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeWebView::AddScriptToExecuteOnDocumentCreated(
    LPCWSTR script, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler*) {
  Log("document script " + Narrow(script ? script : L""));
  return S_OK;
}

}  // namespace fake_webview2
