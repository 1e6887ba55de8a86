#pragma once

#include "platform/win32/webview/webview2_interfaces.h"

namespace saver::webview2 {

// Ends every renderer process of the environment at once (TerminateProcess), as Task Manager
// would: WebView2 then reports each page whose renderer ended (ProcessFailed) and can load it
// again in a fresh one. The saver's user data folder is its own and holds its one page, so
// the renderers listed are that page's (and at most a spare one Chromium keeps ready). False
// when the runtime cannot list its processes (runtimes from before 2022 lack
// ICoreWebView2Environment8) or none could be ended.
bool EndRendererProcesses(ICoreWebView2Environment* environment);

}  // namespace saver::webview2
