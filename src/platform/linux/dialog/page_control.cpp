/*
 * Builds a tab row above a framed page stack inside a fixed container. Each caption gets a radio
 * button drawn as a push button, paired with a GtkFixed page that is added to a GtkStack under its
 * index. Clicking a tab shows its page and reports the index through the callback; SetActivePage
 * does the same from code without the callback. Layout recomputes the frame and stack geometry
 * whenever tab visibility changes.
 */
#include "platform/linux/dialog/page_control.h"

#include <algorithm>
#include <utility>

namespace saver::linux_platform {
namespace {

// Tab row and page inset as a Windows page control draws them.
constexpr int kTabHeight = 20;
constexpr int kTabGap = 2;
constexpr int kPageInset = 4;

// An empty vector counts as no visible tab, so a control without captions has no tab row.
bool AnyVisible(const std::vector<bool>& visible) {
  return std::find(visible.begin(), visible.end(), true) != visible.end();
}

}  // namespace

PageControl::PageControl(int width, int height, const std::vector<std::string>& captionsUtf8,
                         std::function<void(int)> tabClicked)
    : width_(width), height_(height), tabClicked_(std::move(tabClicked)) {
  fixed_ = gtk_fixed_new();
  // The owning reference keeps the container, and everything it holds, alive until the destructor.
  g_object_ref_sink(fixed_);
  gtk_widget_set_size_request(fixed_, width, height);
  frame_ = gtk_event_box_new();
  gtk_style_context_add_class(gtk_widget_get_style_context(frame_), "page-frame");
  gtk_fixed_put(GTK_FIXED(fixed_), frame_, 0, kTabHeight);
  tabRow_ = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
  // The row sits 2 pixels in from the left edge.
  gtk_fixed_put(GTK_FIXED(fixed_), tabRow_, kTabGap, 0);
  stack_ = gtk_stack_new();
  gtk_stack_set_transition_type(GTK_STACK(stack_), GTK_STACK_TRANSITION_TYPE_NONE);
  gtk_fixed_put(GTK_FIXED(fixed_), stack_, kPageInset, kTabHeight + kPageInset);
  GSList* group = nullptr;
  for (size_t i = 0; i < captionsUtf8.size(); ++i) {
    GtkWidget* tab = gtk_radio_button_new_with_mnemonic(group, captionsUtf8[i].c_str());
    // Each new button joins the previous button's group, so all tabs form one group and checking
    // one unchecks the rest.
    group = gtk_radio_button_get_group(GTK_RADIO_BUTTON(tab));
    // With draw mode off the radio button looks like a button, which the page-tab style then
    // squares off.
    gtk_toggle_button_set_mode(GTK_TOGGLE_BUTTON(tab), FALSE);
    gtk_style_context_add_class(gtk_widget_get_style_context(tab), "page-tab");
    // The index is stored on the button so the shared toggled handler can tell which tab fired.
    g_object_set_data(G_OBJECT(tab), "page", GINT_TO_POINTER(static_cast<int>(i)));
    g_signal_connect(tab, "toggled", G_CALLBACK(OnTabToggled), this);
    gtk_widget_set_size_request(tab, -1, kTabHeight);
    gtk_box_pack_start(GTK_BOX(tabRow_), tab, FALSE, FALSE, 0);
    // An extra reference per tab, released in the destructor, keeps the pointers in tabs_ valid
    // for the life of this object.
    tabs_.push_back(GTK_WIDGET(g_object_ref(tab)));
    GtkWidget* page = gtk_fixed_new();
    gtk_stack_add_named(GTK_STACK(stack_), page, std::to_string(i).c_str());
    pages_.push_back(page);
    tabVisible_.push_back(true);
  }
  Layout();
}

PageControl::~PageControl() {
  for (GtkWidget* tab : tabs_) {
    // Disconnecting before the release keeps a tab that is held elsewhere from calling into a
    // destroyed control.
    g_signal_handlers_disconnect_by_data(tab, this);
    g_object_unref(tab);
  }
  g_object_unref(fixed_);
}

int PageControl::PageWidth() const {
  return width_ - 2 * kPageInset;
}

int PageControl::PageHeight() const {
  const int top = AnyVisible(tabVisible_) ? kTabHeight : 0;
  // For a control 200 high with a visible tab, 200 - 20 - 8 = 172; with every tab hidden the page
  // gains the tab height and is 180.
  return height_ - top - 2 * kPageInset;
}

void PageControl::Put(int page, GtkWidget* child, int left, int top) {
  gtk_fixed_put(GTK_FIXED(pages_.at(page)), child, left, top);
}

void PageControl::SetTabVisible(int page, bool visible) {
  tabVisible_.at(page) = visible;
  Layout();
}

void PageControl::SetActivePage(int page) {
  active_ = page;
  // quiet_ makes OnTabToggled ignore the toggle this call causes, so setting the page from code
  // neither calls tabClicked_ nor re-enters.
  quiet_ = true;
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(tabs_.at(page)), TRUE);
  quiet_ = false;
  gtk_stack_set_visible_child(GTK_STACK(stack_), pages_.at(page));
}

void PageControl::Layout() {
  const bool tabs = AnyVisible(tabVisible_);
  const int top = tabs ? kTabHeight : 0;
  // Hidden tabs take no room in the row; the row itself goes with the last one.
  for (size_t i = 0; i < tabs_.size(); ++i) {
    // no_show_all keeps a hidden tab hidden when a parent later calls show_all.
    gtk_widget_set_no_show_all(tabs_[i], !tabVisible_[i]);
    gtk_widget_set_visible(tabs_[i], tabVisible_[i]);
  }
  gtk_widget_set_no_show_all(tabRow_, !tabs);
  gtk_widget_set_visible(tabRow_, tabs);
  gtk_widget_set_size_request(frame_, width_, height_ - top);
  // With no tabs the frame moves to the top and grows by the tab height.
  gtk_fixed_move(GTK_FIXED(fixed_), frame_, 0, top);
  gtk_widget_set_size_request(stack_, PageWidth(), PageHeight());
  gtk_fixed_move(GTK_FIXED(fixed_), stack_, kPageInset, top + kPageInset);
}

void PageControl::OnTabToggled(GtkToggleButton* tab, gpointer self) {
  auto* control = static_cast<PageControl*>(self);
  // Toggled also fires for the tab being unchecked; only the newly active tab acts.
  if (control->quiet_ || !gtk_toggle_button_get_active(tab)) return;
  const int page = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(tab), "page"));
  // The button is already active, so setting it active again causes no further toggle.
  control->SetActivePage(page);
  if (control->tabClicked_) control->tabClicked_(page);
}

}  // namespace saver::linux_platform
