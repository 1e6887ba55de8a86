#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>

namespace saver::linux_platform {

// A flat whole-number field with small up and down arrows on its right. The field only edits
// text; reading it as a number, and stepping, are left to the callbacks.
class SpinField {
 public:
  struct Events {
    std::function<void(int delta)> step;             // an arrow or the Up/Down key
    std::function<void(const std::string&)> edited;  // the text changed by the user
  };

  SpinField(int width, int height, Events events);
  ~SpinField();
  SpinField(const SpinField&) = delete;
  SpinField& operator=(const SpinField&) = delete;

  GtkWidget* Widget() const { return box_; }
  GtkWidget* Entry() const { return entry_; }

  std::string Text() const;
  // Sets the text without reporting it as an edit.
  void SetText(const std::string& text);

 private:
  static void OnUp(GtkButton*, gpointer self);
  static void OnDown(GtkButton*, gpointer self);
  static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer self);
  static void OnChanged(GtkEditable*, gpointer self);
  static void OnInsert(GtkEditable* editable, gchar* text, gint length, gint* position,
                       gpointer self);

  GtkWidget* box_ = nullptr;
  GtkWidget* entry_ = nullptr;
  bool quiet_ = false;
  Events events_;
};

}  // namespace saver::linux_platform
