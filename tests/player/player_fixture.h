#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "player/flash_fullscreen_form.h"
#include "support/call_journal.h"
#include "support/fake_flash_control.h"
#include "support/fake_player_host.h"
#include "support/fake_registry.h"
#include "support/fake_system_api.h"

namespace saver::testing {

// The settings a fresh settings file gives the player.
inline TSaverSetting DefaultPlayerSetting() {
  TSaverSetting setting;
  setting.MousePress = true;
  setting.KeyboardPress = true;
  setting.FlashQuality = 1;
  setting.FlashStopTime = 10;
  setting.FlashDownloadTime = 20;
  return setting;
}

inline std::u16string U16(const std::string& text) {
  return std::u16string(text.begin(), text.end());
}

// A player window over fakes; Close runs FormClose as the real window does. The control the
// first tick creates is control (configure it before the first tick).
class PlayerFixture : public ::testing::Test {
 protected:
  TSaverSetting setting = DefaultPlayerSetting();
  TServicesState services;
  TRandomGenerator random;
  FakePlayerHost host;
  FakeSystemApi system;
  FakeRegistry registry;
  FakeFlashControl* control = nullptr;
  std::unique_ptr<TFlashFullscreenForm> form;

  PlayerFixture() {
    auto next = std::make_unique<FakeFlashControl>();
    control = next.get();
    host.nextControl = std::move(next);
    random.Seed(20261213);
  }

  TFlashFullscreenForm& Form() {
    if (!form) {
      form = std::make_unique<TFlashFullscreenForm>(setting, services, random, host, host, system,
                                                    registry);
      host.onClose = [this] { form->FormClose(); };
    }
    return *form;
  }
  TPlayerState& State() { return Form().State(); }

  void Show() { Form().FormShow(); }
  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) Form().Timer1Timer();
  }
  // Shows the window and runs the first tick, which starts the first movie.
  void Start() {
    Show();
    Tick();
  }
  void Script(const std::string& movie, std::vector<int32_t> frames, int32_t total) {
    control->scripts[U16(movie)] = MovieScript{std::move(frames), total};
  }
  // Number of movies started so far: loads and restarts.
  int Starts() const { return control->Calls(FlashOp::SetMovie) + control->Calls(FlashOp::Rewind); }
  // Ticks until the next movie is started; -1 when none is within limit ticks.
  int TicksUntilNextMovie(int limit = 100000) {
    const int before = Starts();
    for (int i = 1; i <= limit; ++i) {
      Tick();
      if (Starts() != before) return i;
    }
    return -1;
  }
};

}  // namespace saver::testing
