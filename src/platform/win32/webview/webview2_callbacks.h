#pragma once

#include "platform/win32/webview/com_callback.h"
#include "platform/win32/webview/webview2_interfaces.h"

namespace saver::webview2 {

// The handlers the saver gives WebView2, each an Invoke forwarding to a function.
using EnvironmentCompleted =
    Callback<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
             IID_EnvironmentCompletedHandler, HRESULT, ICoreWebView2Environment*>;
using ControllerCompleted =
    Callback<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
             IID_ControllerCompletedHandler, HRESULT, ICoreWebView2Controller*>;
using WebMessageReceived =
    Callback<ICoreWebView2WebMessageReceivedEventHandler, IID_WebMessageReceivedEventHandler,
             ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs*>;
using WebResourceRequested =
    Callback<ICoreWebView2WebResourceRequestedEventHandler, IID_WebResourceRequestedEventHandler,
             ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs*>;
using NavigationStarting =
    Callback<ICoreWebView2NavigationStartingEventHandler, IID_NavigationStartingEventHandler,
             ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs*>;
using NewWindowRequested =
    Callback<ICoreWebView2NewWindowRequestedEventHandler, IID_NewWindowRequestedEventHandler,
             ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs*>;
using ProcessFailed =
    Callback<ICoreWebView2ProcessFailedEventHandler, IID_ProcessFailedEventHandler, ICoreWebView2*,
             ICoreWebView2ProcessFailedEventArgs*>;
using ExecuteScriptCompleted = Callback<ICoreWebView2ExecuteScriptCompletedHandler,
                                        IID_ExecuteScriptCompletedHandler, HRESULT, LPCWSTR>;
using PermissionRequested =
    Callback<ICoreWebView2PermissionRequestedEventHandler, IID_PermissionRequestedEventHandler,
             ICoreWebView2*, ICoreWebView2PermissionRequestedEventArgs*>;

}  // namespace saver::webview2
