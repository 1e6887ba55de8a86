#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

namespace saver::linux_platform {

// A page control: a row of tabs above a framed page area. Each tab can be hidden on its own
// while its page stays in the control; with every tab hidden the active page fills the frame
// and no tab row is drawn.
class PageControl {
 public:
  PageControl(int width, int height, const std::vector<std::string>& captionsUtf8,
              std::function<void(int page)> tabClicked);
  ~PageControl();
  PageControl(const PageControl&) = delete;
  PageControl& operator=(const PageControl&) = delete;

  GtkWidget* Widget() const { return fixed_; }

  // The page's own area, a GtkFixed: children are placed relative to it.
  GtkWidget* Page(int page) const { return pages_.at(page); }
  void Put(int page, GtkWidget* child, int left, int top);
  void SetTabVisible(int page, bool visible);
  void SetActivePage(int page);
  int ActivePage() const { return active_; }

  // Size of a page's area, the same for every page.
  int PageWidth() const;
  int PageHeight() const;

 private:
  void Layout();
  static void OnTabToggled(GtkToggleButton* tab, gpointer self);

  int width_;
  int height_;
  int active_ = 0;
  bool quiet_ = false;
  GtkWidget* fixed_ = nullptr;
  GtkWidget* frame_ = nullptr;
  GtkWidget* tabRow_ = nullptr;
  GtkWidget* stack_ = nullptr;
  std::vector<GtkWidget*> tabs_;
  std::vector<GtkWidget*> pages_;
  std::vector<bool> tabVisible_;
  std::function<void(int)> tabClicked_;
};

}  // namespace saver::linux_platform
