#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/control_model.h"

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

  // The system's color dialog, starting on the given color; the color chosen, or nullopt
  // when the user cancels.
  virtual std::optional<int32_t> ChooseColor(int32_t initial) = 0;

  // How long the pointer rests on a control before its hint shows, application-wide.
  virtual void SetHintPause(int32_t milliseconds) = 0;
};

// The settings dialog's logic (TDistributeConfigForm): every control with what it shows. The
// platform draws the window and Controls() as they stand after each call, and reports the
// user's actions.
class IDialogForm {
 public:
  virtual ~IDialogForm() = default;

  // The window: borderless, Window().ClientWidth x ClientHeight, centred when shown.
  virtual TFormWindow Window() const = 0;
  // Every control, parents before their children, and among siblings bottom to top.
  virtual std::vector<TControl*> Controls() = 0;

  virtual void FormShow() = 0;

  // The skin picture's mouse button and moves (they drag the window).
  virtual void Image1MouseDown(int32_t x, int32_t y) = 0;
  virtual void Image1MouseMove(int32_t x, int32_t y) = 0;
  virtual void Image1MouseUp() = 0;

  virtual void Click(TControl& control) = 0;                        // buttons and link labels
  virtual void CheckChanged(TControl& control, bool checked) = 0;   // check and radio boxes
  virtual void ItemSelected(TControl& control, int32_t index) = 0;  // lists, color picker
  virtual void SpinTextChanged(TControl& spin, const std::string& text) = 0;
  virtual void SpinStep(TControl& spin, int32_t delta) = 0;    // up (+1) and down (-1) buttons
  virtual void SpinEditExit(TControl& spin) = 0;               // focus left
  virtual void PageSelected(const std::string& pageName) = 0;  // a tab was clicked
};

}  // namespace saver
