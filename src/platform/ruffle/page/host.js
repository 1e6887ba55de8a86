"use strict";
// The page's one way to speak to its host: WebKit's script message handler in the Linux
// program, WebView2's web messages in the Windows one. Taken once, before anything else runs.
window.saverPost = (() => {
  const webkit = window.webkit && window.webkit.messageHandlers &&
    window.webkit.messageHandlers.saver;
  if (webkit) return (text) => webkit.postMessage(text);
  const webview = window.chrome && window.chrome.webview;
  if (webview) return (text) => webview.postMessage(text);
  return () => {};
})();
