#pragma once

#include <ole2.h>
#include "platform/win32/base/windows_api.h"

#include <optional>
#include <string>

#include "platform/win32/flash/win32_flash_control.h"

namespace saver::win32_platform {

class OleSite;

// The Shockwave Flash control, created by its class id and hosted by our own OLE site in a
// parent window. Properties go through IDispatch::Invoke by their dispatch identifiers; Play
// and Rewind are methods found by name. Every failure throws FlashError. Destroying it
// deactivates and releases the control completely.
//
// While the control runs a modal loop of its own (it has called EnableModeless(FALSE)), the
// movie is left alone: FrameNum and TotalFrames answer what they last read, so the player's
// ticks go on counting, and a movie started meanwhile is started once the loop has ended.
class OleFlashControl final : public Win32FlashControl {
 public:
  // Creates the control (COM must be initialised on this thread); throws FlashError when the
  // class is not registered or the control refuses our site.
  explicit OleFlashControl(HWND parent);
  ~OleFlashControl() override;
  OleFlashControl(const OleFlashControl&) = delete;
  OleFlashControl& operator=(const OleFlashControl&) = delete;

  void Embed(int32_t width, int32_t height) override;
  void SetBackgroundColor(int32_t rgb) override;
  void SetQuality(int32_t quality) override;
  void SetAlignMode(int32_t mode) override;
  void SetScaleMode(int32_t mode) override;
  std::u16string GetMovie() override;
  void SetMovie(const std::u16string& movie) override;
  int32_t FrameNum() override;
  int32_t TotalFrames() override;
  void Rewind() override;
  void Play() override;

  void Resize(int32_t width, int32_t height) override;
  void TakeFocus() override;
  bool PreTranslateMessage(MSG& message) override;

 private:
  // What the player asked for while the control was modal, done when it no longer is.
  struct PendingStart {
    std::optional<std::u16string> movie;
    bool rewind = false;
    bool play = false;
  };

  void PutInteger(DISPID id, int32_t value);
  int32_t GetInteger(DISPID id);
  void CallMethod(const wchar_t* name);
  void PutMovie(const std::u16string& movie);
  void SetExtent(int32_t width, int32_t height);
  bool Modal() const;
  void StartPending();
  void Release();

  HWND parent_;
  OleSite* site_ = nullptr;
  IOleObject* object_ = nullptr;
  IOleInPlaceObject* inPlace_ = nullptr;
  IDispatch* dispatch_ = nullptr;
  HWND window_ = nullptr;
  int32_t lastFrame_ = -1;
  int32_t lastTotalFrames_ = 0;
  std::u16string movie_;  // the movie last written, or to be written
  PendingStart pending_;
  bool takingFocus_ = false;
};

}  // namespace saver::win32_platform
