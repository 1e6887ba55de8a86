#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace saver {

// What the settings dialog's logic asks of the real window that the platform owns.
class IDialogHost {
 public:
  virtual ~IDialogHost() = default;

  // Closes the window; closing the main window ends the program.
  virtual void Close() = 0;

  // The window's outer position on the desktop, and moving it there.
  virtual int32_t WindowLeft() = 0;
  virtual int32_t WindowTop() = 0;
  virtual void MoveWindow(int32_t left, int32_t top) = 0;

  // A modal error box owned by the dialog: an error icon, the caption and one OK button.
  virtual void ShowErrorBox(const std::string& text, const std::string& caption) = 0;

  // Hands a web address or a "mailto:" address to the desktop's handler, shown normally.
  // Only ever called with a target the core has checked.
  virtual void ShellOpen(const std::string& target) = 0;

  // The system's colour dialog, starting on the given colour; the colour chosen, or nullopt
  // when the user cancels.
  virtual std::optional<int32_t> ChooseColor(int32_t initial) = 0;

  // How long the pointer rests on a control before its hint shows, application-wide.
  virtual void SetHintPause(int32_t milliseconds) = 0;
};

}  // namespace saver
