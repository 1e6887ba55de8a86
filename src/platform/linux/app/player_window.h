#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/app/application_events.h"
#include "platform/linux/app/glib_timer.h"
#include "platform/linux/base/output_volume.h"
#include "platform/linux/base/playback_report.h"
#include "platform/player_host.h"
#include "platform/window_factory.h"

namespace saver::linux_platform {

class DaemonEmbedding;
class MonitorCovers;
class RuffleFlash;

// What the player window plays with besides the player's settings.
struct PlayerWindowSetup {
  OutputVolume& volume;                      // the Flash control plays at it
  std::vector<std::string> flashList;        // the only entries the control may load
  PlaybackReport& report;                    // where it tells why a movie does not play
  std::optional<WindowHandle> daemonWindow;  // a screen-saver daemon's window to play in
};

// The real player window. On its own: undecorated, black, above all others, covering the
// primary monitor, with black windows over the others. Given a daemon's window: a child that
// fills that window; the daemon's SIGTERM ends the process at once, with its helpers, and the
// window going away closes it. It owns Timer1 and MouseTimer, routes
// every input event through the player's message filter and calls the player's handlers.
class PlayerWindow : public IPlayerHost {
 public:
  // startedControl, when given, is the Flash control already starting (see StartPlayerControl).
  PlayerWindow(ApplicationEvents& events, PlayerWindowSetup setup,
               std::unique_ptr<RuffleFlash> startedControl = nullptr);
  ~PlayerWindow() override;
  PlayerWindow(const PlayerWindow&) = delete;
  PlayerWindow& operator=(const PlayerWindow&) = delete;

  // Builds the player on this window, shows the window maximized with the player's handlers
  // attached and runs the message loop until the window has closed. Returns at once when the
  // daemon's window does not exist.
  void Run(const PlayerFormFactory& createForm);

  WindowHandle Handle() override;
  int32_t ClientWidth() override;
  int32_t ClientHeight() override;
  bool IsVisible() override;
  void Close() override;
  void Hide() override;
  void SetTimer1Enabled(bool enabled) override;
  std::unique_ptr<TShockwaveFlash> CreateFlashControl() override;
  MessageBoxAnswer ShowMessageBox(const std::string& text, const std::string& caption,
                                  MessageBoxButtons buttons, MessageBoxIcon icon,
                                  bool ownedByApplication) override;
  std::u16string ToUtf16(const std::string& text) override;
  bool InsideDaemonWindow() override { return setup_.daemonWindow.has_value(); }
  void MovieLeft(const TMovieLeft& left) override { setup_.report.MovieLeft(left); }

 private:
  static void OnShow(GtkWidget* widget, gpointer self);
  static gboolean OnMapped(GtkWidget* widget, GdkEvent* event, gpointer self);
  static gboolean OnDelete(GtkWidget* widget, GdkEvent* event, gpointer self);
  static gboolean OnTerminate(gpointer self);
  bool FilterInput(GdkEvent& event);
  void CoverScreen();
  bool EnterDaemonWindow();
  void PrepareControl();
  template <typename Handler>
  void Call(Handler handler);

  ApplicationEvents& events_;
  PlayerWindowSetup setup_;
  std::unique_ptr<IPlayerForm> form_;
  GtkWidget* window_ = nullptr;
  GdkRectangle screen_{0, 0, 640, 480};
  std::unique_ptr<MonitorCovers> covers_;
  std::unique_ptr<DaemonEmbedding> embedding_;
  guint terminateSource_ = 0;
  GMainLoop* loop_ = nullptr;
  std::unique_ptr<GlibTimer> timer1_;
  std::unique_ptr<GlibTimer> mouseTimer_;
  std::unique_ptr<RuffleFlash> preparedControl_;  // made ahead of the first tick
  int modalBoxes_ = 0;
  bool closed_ = false;
};

}  // namespace saver::linux_platform
