#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/control_model.h"

#include "platform/geometry.h"

namespace saver {

// What the preview window's logic asks of the real window that the platform owns.
class IPreviewHost {
 public:
  virtual ~IPreviewHost() = default;

  // The client area of the window at its current outer size: the outer size less what the
  // frame and title bar take (equal to the outer size when the platform draws no frame).
  virtual int32_t ClientWidth() = 0;
  virtual int32_t ClientHeight() = 0;

  // The window rectangle of another window (the preview area).
  virtual TRect GetWindowRect(WindowHandle window) = 0;

  // Hides the application-level window that carries the program's taskbar button.
  virtual void HideTaskbarButton() = 0;
};

// The preview's logic (TOtherPreviewForm). The platform creates the window from Window() (a
// child of ParentWindow() when that is not 0, else a top-level window), calls FormCreate and
// FormShow, places it where Window() then says and draws Controls(); a click on a link label
// is reported with Click.
class IPreviewForm {
 public:
  virtual ~IPreviewForm() = default;

  virtual TFormWindow Window() const = 0;
  virtual WindowHandle ParentWindow() const = 0;
  virtual std::vector<TControl*> Controls() = 0;

  virtual void FormCreate() = 0;
  virtual void FormShow() = 0;
  virtual void Click(TControl& control) = 0;
};

}  // namespace saver
