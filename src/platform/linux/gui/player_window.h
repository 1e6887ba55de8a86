#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>

#include "platform/linux/gui/application_events.h"
#include "platform/linux/gui/glib_timer.h"
#include "platform/linux/gui/linux_system_api.h"
#include "platform/linux/gui/ruffle_flash.h"
#include "platform/player_host.h"

namespace saver {
class TFlashFullscreenForm;
}

namespace saver::linux_platform {

// Makes the Flash control inside the given container; throws FlashError.
using FlashFactory = std::function<std::unique_ptr<RuffleFlash>(GtkContainer* parent)>;

// The real player window: undecorated, black, above all others and covering the screen. It
// owns Timer1 and MouseTimer, routes every input event through the player's message filter
// and calls the player's handlers.
class PlayerWindow : public IPlayerHost {
 public:
  PlayerWindow(ApplicationEvents& events, LinuxSystemApi& system, FlashFactory createFlash);
  ~PlayerWindow() override;
  PlayerWindow(const PlayerWindow&) = delete;
  PlayerWindow& operator=(const PlayerWindow&) = delete;

  // Shows the window maximized with the player's handlers attached and runs the message loop
  // until the window has closed.
  void Run(TFlashFullscreenForm& form);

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
  void ShellOpen(const std::string& target) override;
  std::u16string ToUtf16(const std::string& text) override;

  // The control handed out last, until the player releases it.
  void ControlReleased(RuffleFlash* control);

 private:
  static void OnShow(GtkWidget* widget, gpointer self);
  static gboolean OnMapped(GtkWidget* widget, GdkEvent* event, gpointer self);
  static gboolean OnDelete(GtkWidget* widget, GdkEvent* event, gpointer self);
  bool FilterInput(GdkEvent& event);
  void CoverScreen();
  void PrepareControl();
  template <typename Handler>
  void Call(Handler handler);

  ApplicationEvents& events_;
  LinuxSystemApi& system_;
  FlashFactory createFlash_;
  TFlashFullscreenForm* form_ = nullptr;
  GtkWidget* window_ = nullptr;
  GdkRectangle screen_{0, 0, 640, 480};
  GMainLoop* loop_ = nullptr;
  GlibTimer timer1_;
  GlibTimer mouseTimer_;
  RuffleFlash* control_ = nullptr;
  std::unique_ptr<RuffleFlash> preparedControl_;  // made ahead of the first tick
  int modalBoxes_ = 0;
  bool closed_ = false;
};

}  // namespace saver::linux_platform
