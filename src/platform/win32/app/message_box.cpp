#include "platform/win32/app/message_box.h"

namespace saver::win32_platform {

MessageBoxAnswer RunMessageBox(HWND owner, const std::string& text, const std::string& caption,
                               MessageBoxButtons buttons, MessageBoxIcon icon) {
  UINT style = buttons == MessageBoxButtons::YesNo ? MB_YESNO : MB_OK;
  if (icon == MessageBoxIcon::Information) style |= MB_ICONINFORMATION;
  // Above other topmost windows, and active, so that it has the keyboard.
  style |= MB_TOPMOST | MB_SETFOREGROUND;
  const int answer = MessageBoxA(owner, text.c_str(), caption.c_str(), style);
  if (buttons == MessageBoxButtons::Ok) return MessageBoxAnswer::Ok;
  return answer == IDYES ? MessageBoxAnswer::Yes : MessageBoxAnswer::No;
}

}  // namespace saver::win32_platform
