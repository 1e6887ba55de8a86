#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/flash_control.h"
#include "platform/window_handle.h"

namespace saver {

enum class MessageBoxButtons { Ok, YesNo };
enum class MessageBoxIcon { None, Information };
enum class MessageBoxAnswer { Ok, Yes, No };

// What the player window's logic needs of the real window that the platform owns.
class IPlayerHost {
 public:
  virtual ~IPlayerHost() = default;

  virtual WindowHandle Handle() = 0;
  virtual int32_t ClientWidth() = 0;
  virtual int32_t ClientHeight() = 0;
  virtual bool IsVisible() = 0;

  // Closes the window: the platform runs the player's FormClose, then the message loop ends.
  virtual void Close() = 0;
  virtual void Hide() = 0;
  virtual void SetTimer1Enabled(bool enabled) = 0;

  // Creates a Flash control owned by the window, not yet embedded; throws FlashError.
  virtual std::unique_ptr<TShockwaveFlash> CreateFlashControl() = 0;

  // A modal message box; ownedByApplication: owned by the application's hidden window
  // rather than the player window. Timers keep ticking while it is open.
  virtual MessageBoxAnswer ShowMessageBox(const std::string& text, const std::string& caption,
                                          MessageBoxButtons buttons, MessageBoxIcon icon,
                                          bool ownedByApplication) = 0;

  // Hands a web address or mail address to the desktop's handler, shown normally.
  virtual void ShellOpen(const std::string& target) = 0;

  // 8-bit text of the system code page to UTF-16.
  virtual std::u16string ToUtf16(const std::string& text) = 0;
};

}  // namespace saver
