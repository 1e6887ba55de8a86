#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "platform/linux/dialog/form_text.h"

namespace saver::linux_platform {

// A label drawn with Pango: sized to its text, or of a fixed size that cuts off what does not
// fit (optionally right-aligned or word-wrapped); transparent unless given a background. It
// can be clicked, show a hand cursor and carry a hint.
class FormLabel {
 public:
  FormLabel();
  ~FormLabel();
  FormLabel(const FormLabel&) = delete;
  FormLabel& operator=(const FormLabel&) = delete;

  GtkWidget* Widget() const { return area_; }

  // Text, font, size, cursor and hint as a form's label control describes them.
  void Show(const TControl& control);
  void SetText(const std::string& utf8);
  void SetStyle(const TextStyle& style);
  // width or height < 0: sized to the text.
  void SetFixedSize(int width, int height, bool rightAligned, bool wordWrap);
  void SetHint(const std::string& utf8);
  void SetHandCursor(bool hand);
  void SetBackground(const GdkRGBA& color);
  void OnClick(std::function<void()> click) { click_ = std::move(click); }

 private:
  PangoLayout* MakeLayout() const;
  void UpdateSize();
  void ApplyCursor();
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean OnRelease(GtkWidget* widget, GdkEventButton* event, gpointer self);
  static void OnRealize(GtkWidget* widget, gpointer self);

  GtkWidget* area_ = nullptr;
  std::string text_;
  TextStyle style_;
  int width_ = -1;
  int height_ = -1;
  bool rightAligned_ = false;
  bool wordWrap_ = false;
  bool hand_ = false;
  bool paintBackground_ = false;
  GdkRGBA background_{};
  std::function<void()> click_;
};

}  // namespace saver::linux_platform
