#pragma once

#include <gtk/gtk.h>

#include <string>

namespace saver::linux_platform {

// A flat group box: a one-pixel grey frame with its caption on the top edge. Children are
// placed relative to the box's top-left corner, as in the form.
class FlatGroupBox {
 public:
  FlatGroupBox(const std::string& captionUtf8, int width, int height);

  GtkWidget* Widget() const { return fixed_; }
  void Put(GtkWidget* child, int left, int top);

 private:
  GtkWidget* fixed_ = nullptr;
};

}  // namespace saver::linux_platform
