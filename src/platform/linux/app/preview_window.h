#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <vector>

#include "platform/preview_host.h"
#include "platform/window_factory.h"

namespace saver::linux_platform {

class FormLabel;

// The preview on GTK (X11): a black window drawn from the preview's model, made a child of
// the X window ParentWindow and placed as the model computes, or a top-level window when that
// is 0. It ends when the parent window goes away, so that the program ends and its
// single-instance lock is released instead of waiting forever.
class PreviewWindow final : public IPreviewHost {
 public:
  PreviewWindow();
  ~PreviewWindow() override;
  PreviewWindow(const PreviewWindow&) = delete;
  PreviewWindow& operator=(const PreviewWindow&) = delete;

  // Builds the model on this window, then creates, places and shows the window and
  // dispatches events until it closes or its parent goes away; returns at once when the
  // parent window does not exist.
  void Run(const PreviewFormFactory& createForm);

  // IPreviewHost
  int32_t ClientWidth() override;
  int32_t ClientHeight() override;
  TRect GetWindowRect(WindowHandle window) override;
  void HideTaskbarButton() override;

 private:
  void Build();
  void SyncLabels();
  bool WatchParent(WindowHandle parent);
  bool EmbedInParent();
  void Quit();

  static GdkFilterReturn OnParentEvent(GdkXEvent* xevent, GdkEvent* event, gpointer self);

  GtkWidget* window_ = nullptr;
  GtkWidget* layout_ = nullptr;
  GdkWindow* parent_ = nullptr;  // the foreign preview area
  GMainLoop* loop_ = nullptr;
  bool ended_ = false;
  std::vector<std::unique_ptr<FormLabel>> labels_;  // one per control, in Controls() order
  std::unique_ptr<IPreviewForm> form_;
};

}  // namespace saver::linux_platform
