#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "platform/ruffle/page_protocol.h"

namespace saver::linux_platform {

using ruffle::PageMessage;

// The player page in a web view of its own, with the content manager its messages come
// through. A view made on its own (no related view) gets a web process of its own, which
// ends with the view.
class PlayerPage {
 public:
  using MessageHandler = std::function<void(PlayerPage& page, const PageMessage& message)>;
  using TerminationHandler =
      std::function<void(PlayerPage& page, WebKitWebProcessTerminationReason reason)>;

  // The handlers run on the main loop for this page's messages and for the end of its web
  // process. Throws FlashError when the view cannot be created.
  PlayerPage(WebKitWebContext* context, const std::string& ruffleFolder, MessageHandler onMessage,
             TerminationHandler onTerminated);
  ~PlayerPage();
  PlayerPage(const PlayerPage&) = delete;
  PlayerPage& operator=(const PlayerPage&) = delete;

  GtkWidget* View() const { return view_; }
  // Loads the page (again): it is not ready until it says so.
  void Load();
  bool IsReady() const { return ready_; }
  void MarkReady() { ready_ = true; }
  // Its web process has ended since the page was last loaded.
  bool ProcessEnded() const { return processEnded_; }
  // Since when the page has been loading or running, on the monotonic clock (µs).
  gint64 LoadedAt() const { return loadedAt_; }
  // Runs script in the page, without waiting for it.
  void Run(const std::string& script) const;

 private:
  static void OnMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self);
  static void OnTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self);

  WebKitUserContentManager* content_ = nullptr;
  GtkWidget* view_ = nullptr;
  MessageHandler onMessage_;
  TerminationHandler onTerminated_;
  bool ready_ = false;
  bool processEnded_ = false;
  gint64 loadedAt_ = 0;
};

}  // namespace saver::linux_platform
