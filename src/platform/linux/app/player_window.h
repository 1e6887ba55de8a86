#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/linux/app/application_events.h"
#include "platform/linux/app/glib_timer.h"
#include "platform/linux/base/output_volume.h"
#include "platform/player_host.h"
#include "platform/window_factory.h"

namespace saver::linux_platform {

class RuffleFlash;

// The real player window: undecorated, black, above all others and covering the screen. It
// owns Timer1 and MouseTimer, routes every input event through the player's message filter
// and calls the player's handlers. Its Flash control may load only the entries of flashList
// and plays at the output volume.
class PlayerWindow : public IPlayerHost {
 public:
  PlayerWindow(ApplicationEvents& events, OutputVolume& volume, std::vector<std::string> flashList);
  ~PlayerWindow() override;
  PlayerWindow(const PlayerWindow&) = delete;
  PlayerWindow& operator=(const PlayerWindow&) = delete;

  // Builds the player on this window, shows the window maximized with the player's handlers
  // attached and runs the message loop until the window has closed.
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

 private:
  static void OnShow(GtkWidget* widget, gpointer self);
  static gboolean OnMapped(GtkWidget* widget, GdkEvent* event, gpointer self);
  static gboolean OnDelete(GtkWidget* widget, GdkEvent* event, gpointer self);
  bool FilterInput(GdkEvent& event);
  void CoverScreen();
  void PrepareControl();
  template <typename Handler>
  void Call(Handler handler);

  std::unique_ptr<RuffleFlash> CreateRuffle();

  ApplicationEvents& events_;
  OutputVolume& volume_;
  std::vector<std::string> flashList_;
  std::unique_ptr<IPlayerForm> form_;
  GtkWidget* window_ = nullptr;
  GdkRectangle screen_{0, 0, 640, 480};
  GMainLoop* loop_ = nullptr;
  std::unique_ptr<GlibTimer> timer1_;
  std::unique_ptr<GlibTimer> mouseTimer_;
  std::unique_ptr<RuffleFlash> preparedControl_;  // made ahead of the first tick
  int modalBoxes_ = 0;
  bool closed_ = false;
};

}  // namespace saver::linux_platform
