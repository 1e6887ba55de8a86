#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/flash_control.h"
#include "platform/player_host.h"
#include "platform/registry.h"
#include "platform/system_api.h"
#include "player/player_state.h"
#include "player/window_messages.h"
#include "settings/saver_setting.h"
#include "startup/random_generator.h"
#include "startup/saver_process.h"
#include "startup/services/services_state.h"

namespace saver {

// The full-screen player window's logic. The platform owns the real window (IPlayerHost) and
// calls the handlers:
// - FormShow when the window is first shown (maximized, borderless, black, topmost);
// - Timer1Timer every kTimer1Interval ms while the host's Timer1 is enabled;
// - MouseTimerTimer every kMouseTimerInterval ms from the window's creation on, never stopped;
// - ApplicationEvents1Message with every input message before it is dispatched; a message
//   marked handled is dropped;
// - FormClose whenever the window closes, however it is closed.
// Timer1Timer lets a failure of the control out on later ticks (FlashError): the platform's
// handler catches it, shows nothing and lets the next tick run.
class TFlashFullscreenForm {
 public:
  static constexpr int32_t kTimer1Interval = 100;
  static constexpr int32_t kMouseTimerInterval = 2000;
  static constexpr const char* kCaption = "FlashFullscreenForm";
  static constexpr const char* kFlashDownloadPage = "https://ruffle.rs/downloads";

  TFlashFullscreenForm(const TSaverSetting& setting, TServicesState& services,
                       TRandomGenerator& random, IPlayerHost& host, ISystemApi& system,
                       IRegistry& registry);
  TFlashFullscreenForm(TSaverProcess& process, IPlayerHost& host, ISystemApi& system,
                       IRegistry& registry);
  TFlashFullscreenForm(const TFlashFullscreenForm&) = delete;
  TFlashFullscreenForm& operator=(const TFlashFullscreenForm&) = delete;

  void FormShow();
  void Timer1Timer();
  void MouseTimerTimer();
  void ApplicationEvents1Message(const TMessage& msg, bool& handled);
  void FormClose();

  void TryExit();
  void PlayNextMovie();

  // Returns existing unchanged when given one; otherwise creates and embeds a control. On
  // failure shows the failure box and returns what was created (possibly none).
  std::unique_ptr<TShockwaveFlash> CreateFlashControl(std::unique_ptr<TShockwaveFlash> existing);

  // Writes colour, quality, alignment and scale mode; throws FlashError (also for no control).
  void ApplyFlashSettings(TShockwaveFlash* control);

  TPlayerState& State() { return state_; }
  const TPlayerState& State() const { return state_; }
  TShockwaveFlash* FlashControl() const { return flashControl_.get(); }

 private:
  void FirstTick();
  void WatchMovie();
  int32_t ChooseNextPosition();
  void StartMovie();

  const TSaverSetting& setting_;
  TServicesState& services_;
  TRandomGenerator& random_;
  IPlayerHost& host_;
  ISystemApi& system_;
  IRegistry& registry_;

  TPlayerState state_;
  std::unique_ptr<TShockwaveFlash> flashControl_;
  bool inTimer1_ = false;  // the failure box runs a modal loop inside the first tick
};

// 0x00BBGGRR to 0x00RRGGBB; the top byte is dropped.
int32_t ColorToFlashRGB(int32_t color);

// The closing message's text: each "$$", scanning from the left, becomes CR LF.
std::string ExpandNagText(const std::string& nagText);

}  // namespace saver
