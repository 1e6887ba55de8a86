#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "platform/linux/gui/form_label.h"
#include "platform/preview_host.h"
#include "preview/preview_form.h"

namespace saver::linux_platform {

// The preview on GTK (X11): a black window drawn from TOtherPreviewForm, made a child of the
// X window ParentWindow and placed as the model computes, or a top-level window when that is
// 0. It ends when the parent window goes away, so that the program ends and its
// single-instance lock is released instead of waiting forever.
class PreviewWindow final : public IPreviewHost {
 public:
  PreviewWindow(const TStartupState& startup, const TSaverSetting& setting, TLocation& location,
                IFileSystem& files, std::string moduleFileName);
  ~PreviewWindow() override;
  PreviewWindow(const PreviewWindow&) = delete;
  PreviewWindow& operator=(const PreviewWindow&) = delete;

  // Creates, places and shows the window and dispatches events until it closes or its parent
  // goes away; returns at once when the parent window does not exist.
  void Run();

  // IPreviewHost
  int32_t ClientWidth() override;
  int32_t ClientHeight() override;
  TRect GetWindowRect(WindowHandle window) override;
  void HideTaskbarButton() override;
  void ShellOpen(const std::string& target) override;

 private:
  void Build();
  void SyncLabel(FormLabel& label, const TControl& control);
  bool WatchParent(WindowHandle parent);
  bool EmbedInParent();
  void Quit();

  static GdkFilterReturn OnParentEvent(GdkXEvent* xevent, GdkEvent* event, gpointer self);

  GtkWidget* window_ = nullptr;
  GtkWidget* layout_ = nullptr;
  GdkWindow* parent_ = nullptr;  // the foreign preview area
  GMainLoop* loop_ = nullptr;
  bool ended_ = false;
  std::unique_ptr<FormLabel> label1_;
  std::unique_ptr<FormLabel> label2_;
  std::unique_ptr<TOtherPreviewForm> form_;
};

}  // namespace saver::linux_platform
