#pragma once

#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog_host.h"
#include "platform/window_factory.h"

namespace saver::linux_platform {

struct ControlText;

// The settings dialog on GTK: draws every control of the dialog's model as it describes it,
// reports the user's actions to the model and redraws what they changed.
class ConfigWindow final : public IDialogHost {
 public:
  ConfigWindow();
  ~ConfigWindow() override;
  ConfigWindow(const ConfigWindow&) = delete;
  ConfigWindow& operator=(const ConfigWindow&) = delete;

  // Builds the model on this window, fills the dialog (FormShow), shows it centred on the
  // screen and dispatches events until it closes.
  void Run(const DialogFormFactory& createForm);

  // IDialogHost
  void Close() override;
  int32_t WindowLeft() override;
  int32_t WindowTop() override;
  void MoveWindow(int32_t left, int32_t top) override;
  void ShowErrorBox(const std::string& text, const std::string& caption) override;
  std::optional<int32_t> ChooseColor(int32_t initial) override;
  void SetHintPause(int32_t milliseconds) override;

 private:
  // One control of the model and the widgets that draw it.
  struct View;

  void Build();
  void Create(View& view);
  GtkWidget* CreateWidget(View& view);
  GtkWidget* CreatePageControl(View& view);
  GtkWidget* CreateToggle(View& view);
  GtkWidget* CreateMemo(View& view);
  void SetFocusChains();
  View* Find(const std::string& name);

  // Redraws every control from the model.
  void Sync();
  void SyncView(View& view);
  void SyncLabel(View& view);
  void SyncPageControl(View& view);
  void SyncMemo(View& view, const ControlText& lines);

  // Runs a model call that came from the user, then redraws.
  template <typename Action>
  void Report(Action action);

  static gboolean OnKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer self);
  static gboolean OnDelete(GtkWidget* widget, GdkEvent* event, gpointer self);

  GtkWidget* window_ = nullptr;
  GtkWidget* fixed_ = nullptr;
  GMainLoop* loop_ = nullptr;
  bool syncing_ = false;
  bool closed_ = false;
  std::vector<std::unique_ptr<View>> views_;
  std::map<std::string, GtkWidget*> containers_;
  std::unique_ptr<IDialogForm> form_;
};

}  // namespace saver::linux_platform
