#pragma once

#include <ole2.h>
#include "platform/win32/base/windows_api.h"

#include "platform/flash_control.h"

namespace saver::win32_platform {

class OleSite;

// The Shockwave Flash control, created by its class id and hosted by our own OLE site in a
// parent window. Properties go through IDispatch::Invoke by their dispatch identifiers; Play
// and Rewind are methods found by name. Every failure throws FlashError. Destroying it
// deactivates and releases the control completely.
class OleFlashControl final : public TShockwaveFlash {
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

  // Follows the parent's client area (the control fills it).
  void Resize(int32_t width, int32_t height);

 private:
  void PutInteger(DISPID id, int32_t value);
  int32_t GetInteger(DISPID id);
  void CallMethod(const wchar_t* name);
  void Release();

  HWND parent_;
  OleSite* site_ = nullptr;
  IOleObject* object_ = nullptr;
  IOleInPlaceObject* inPlace_ = nullptr;
  IDispatch* dispatch_ = nullptr;
  HWND window_ = nullptr;
};

}  // namespace saver::win32_platform
