#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace saver::linux_platform {

// A flat drop-down of color entries, each a 12-pixel swatch followed by its name. It only
// shows entries and reports which one the user picked; what a pick means is decided by the
// caller. Colors are 0x00BBGGRR.
class ColorPicker {
 public:
  explicit ColorPicker(std::function<void(int index)> picked);
  ~ColorPicker();
  ColorPicker(const ColorPicker&) = delete;
  ColorPicker& operator=(const ColorPicker&) = delete;

  GtkWidget* Widget() const { return combo_; }

  // Shows these entries with this one selected (-1 for none), without reporting it.
  void Show(const std::vector<std::string>& namesUtf8, const std::vector<int32_t>& colors,
            int index);

 private:
  static void OnChanged(GtkComboBox* combo, gpointer self);

  GtkWidget* combo_ = nullptr;
  GtkListStore* store_ = nullptr;
  std::vector<std::string> names_;
  std::vector<int32_t> colors_;
  bool quiet_ = false;
  std::function<void(int)> picked_;
};

// GTK's color chooser, modal to owner, starting on initial; nullopt when cancelled.
std::optional<int32_t> RunColorChooser(GtkWindow* owner, int32_t initial);

}  // namespace saver::linux_platform
