#pragma once

#include <windows.h>

#include <functional>
#include <utility>

namespace saver::webview2 {

// A COM object of one interface whose only method besides IUnknown's is
// Invoke(A, B): WebView2's completion and event handlers. Invoke forwards to a function.
// Created with a count of one; the creator releases its reference when done with it.
template <typename Interface, const IID& kInterfaceId, typename A, typename B>
class Callback final : public Interface {
 public:
  using Function = std::function<HRESULT(A, B)>;
  explicit Callback(Function function) : function_(std::move(function)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != kInterfaceId) return E_NOINTERFACE;
    *object = static_cast<Interface*>(this);
    AddRef();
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
  HRESULT STDMETHODCALLTYPE Invoke(A a, B b) override { return function_ ? function_(a, b) : S_OK; }

 private:
  ~Callback() = default;

  LONG references_ = 1;
  Function function_;
};

}  // namespace saver::webview2
