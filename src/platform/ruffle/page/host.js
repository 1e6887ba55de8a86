"use strict";
// The page's one way to speak to its host: WebKit's script message handler in the Linux
// program, WebView2's web messages in the Windows one. Taken once, before anything else runs.
// A message longer than the host reads (kMaxPageMessageLength) is not sent.
window.saverPost = (() => {
  const longest = 1024;
  const webkit = window.webkit && window.webkit.messageHandlers &&
    window.webkit.messageHandlers.saver;
  const webview = window.chrome && window.chrome.webview;
  const send = webkit ? (text) => webkit.postMessage(text)
    : webview ? (text) => webview.postMessage(text) : null;
  if (!send) return () => {};
  return (text) => { if (text.length <= longest) send(text); };
})();
