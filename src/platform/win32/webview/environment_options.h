#pragma once

#include <string>

#include "platform/win32/webview/webview2_interfaces.h"

namespace saver::webview2 {

// The options the saver starts its WebView2 environment with: sound plays without a click,
// and the oldest runtime Microsoft's loader accepts is enough (newer features are asked for
// by interface and done without when missing). Created with a count of one.
class EnvironmentOptions final : public ICoreWebView2EnvironmentOptions {
 public:
  EnvironmentOptions();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR value) override;
  HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR value) override;
  HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR value) override;
  HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) override;
  HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL allow) override;

 private:
  ~EnvironmentOptions() = default;

  LONG references_ = 1;
  std::wstring arguments_;
  std::wstring language_;
  std::wstring targetVersion_;
  BOOL singleSignOn_ = FALSE;
};

}  // namespace saver::webview2
