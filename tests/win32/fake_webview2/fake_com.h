#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/win32/webview/webview2_interfaces.h"

namespace fake_webview2 {

using namespace saver::webview2;

// Reference counting and QueryInterface for a stand-in object of one interface, known by the
// ids its subclass accepts.
template <typename Interface>
class Unknown : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && !Accepts(iid)) return E_NOINTERFACE;
    *object = static_cast<Interface*>(this);
    this->AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

 protected:
  virtual ~Unknown() = default;
  virtual bool Accepts(REFIID iid) const = 0;

 private:
  LONG references_ = 1;
};

// A method the saver does not use.
#define FAKE_UNUSED(name, ...)                           \
  HRESULT STDMETHODCALLTYPE name(__VA_ARGS__) override { \
    return E_NOTIMPL;                                    \
  }

// One line of the stand-in's log, in the file FAKE_WEBVIEW2_LOG names (shared with its
// browser window's process).
void Log(const std::string& line);

// Runs later from this thread's message loop, as the runtime's handlers run.
void RunLater(std::function<void()> call);

// A copy the caller frees with CoTaskMemFree.
LPWSTR CoTaskCopy(const std::wstring& text);

std::string Narrow(const std::wstring& text);

// The folder of the stand-in's library, where its browser program is too.
std::wstring ModuleFolder();

// The stand-in's processes as GetProcessInfos lists them.
void ProcessStarted(DWORD id, ProcessKind kind);
void ProcessEnded(DWORD id);

class FakeWebView;
// The web view's clock: Tick every 20 ms until stopped.
void StartTicks(FakeWebView* webView);
void StopTicks(FakeWebView* webView);

}  // namespace fake_webview2
