#include "platform/linux/app/player_window.h"

#include <exception>
#include <utility>

#include "platform/linux/app/message_box.h"
#include "platform/linux/app/win32_input.h"
#include "platform/linux/app/x11_desktop.h"
#include "platform/linux/base/startup_trace.h"
#include "platform/linux/base/text_encoding.h"
#include "platform/linux/flash/ruffle_flash.h"

namespace saver::linux_platform {
namespace {

constexpr const char* kBlackStyle = "window { background-color: #000000; }";

void PaintBlack(GtkWidget* window) {
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, kBlackStyle, -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(window), GTK_STYLE_PROVIDER(css),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(css);
}

}  // namespace

PlayerWindow::PlayerWindow(ApplicationEvents& events, OutputVolume& volume,
                           std::vector<std::string> flashList)
    : events_(events), volume_(volume), flashList_(std::move(flashList)) {
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  g_object_ref_sink(window_);
  gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
  gtk_window_set_keep_above(GTK_WINDOW(window_), TRUE);
  gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window_), TRUE);
  gtk_window_set_skip_pager_hint(GTK_WINDOW(window_), TRUE);
  // The window's own input: with no movie playing (nothing listed, or no web view yet) it is
  // the only window there is to move the pointer over.
  gtk_widget_add_events(window_, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK |
                                     GDK_BUTTON_RELEASE_MASK | GDK_SCROLL_MASK |
                                     GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK);
  PaintBlack(window_);
  CoverScreen();
  g_signal_connect(window_, "show", G_CALLBACK(&PlayerWindow::OnShow), this);
  g_signal_connect(window_, "map-event", G_CALLBACK(&PlayerWindow::OnMapped), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(&PlayerWindow::OnDelete), this);
}

PlayerWindow::~PlayerWindow() {
  // The player and its control go while the window they live in still exists.
  form_.reset();
  preparedControl_.reset();
  events_.SetFilter(nullptr);
  gtk_widget_destroy(window_);
  g_object_unref(window_);
  if (loop_ != nullptr) g_main_loop_unref(loop_);
}

// The primary monitor's area: where a maximized window goes. Without a window manager the
// window places itself there; with one, full-screen mode also hides the panels.
void PlayerWindow::CoverScreen() {
  GdkDisplay* display = gtk_widget_get_display(window_);
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (monitor == nullptr) monitor = gdk_display_get_monitor(display, 0);
  if (monitor != nullptr) gdk_monitor_get_geometry(monitor, &screen_);
  gtk_window_move(GTK_WINDOW(window_), screen_.x, screen_.y);
  gtk_window_set_default_size(GTK_WINDOW(window_), screen_.width, screen_.height);
  gtk_window_fullscreen(GTK_WINDOW(window_));
}

void PlayerWindow::Run(const PlayerFormFactory& createForm) {
  form_ = createForm(*this);
  gtk_window_set_title(GTK_WINDOW(window_), ToValidUtf8(form_->Caption()).c_str());
  timer1_ = std::make_unique<GlibTimer>(
      form_->Timer1Interval(), [this] { Call([](IPlayerForm& form) { form.Timer1Timer(); }); });
  mouseTimer_ = std::make_unique<GlibTimer>(form_->MouseTimerInterval(), [this] {
    Call([](IPlayerForm& form) { form.MouseTimerTimer(); });
  });
  loop_ = g_main_loop_new(nullptr, FALSE);
  events_.SetFilter([this](GdkEvent& event) { return FilterInput(event); });
  mouseTimer_->SetEnabled(true);
  PrepareControl();
  gtk_widget_show(window_);
  TraceStartup("window shown");
  if (!closed_) g_main_loop_run(loop_);
  mouseTimer_->SetEnabled(false);
  events_.SetFilter(nullptr);
}

template <typename Handler>
void PlayerWindow::Call(Handler handler) {
  if (form_ == nullptr) return;
  // A failure that leaves a handler is the application's to handle: like the form
  // framework, it ends that event only, and the next one runs as usual.
  try {
    handler(*form_);
  } catch (const std::exception&) {
  }
}

void PlayerWindow::OnShow(GtkWidget*, gpointer self) {
  static_cast<PlayerWindow*>(self)->Call([](IPlayerForm& form) { form.FormShow(); });
}

gboolean PlayerWindow::OnMapped(GtkWidget* widget, GdkEvent*, gpointer) {
  TraceStartup("window mapped");
  // Take the keyboard: without a window manager nothing else would give it to us.
  gdk_window_focus(gtk_widget_get_window(widget), GDK_CURRENT_TIME);
  return FALSE;
}

gboolean PlayerWindow::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<PlayerWindow*>(self)->Close();
  return TRUE;
}

bool PlayerWindow::FilterInput(GdkEvent& event) {
  // The system's own message boxes run their own loop, which the filter never sees.
  if (modalBoxes_ > 0 || form_ == nullptr) return false;
  const std::optional<TMessage> message = TranslateGdkEvent(event, screen_.x, screen_.y);
  if (!message) return false;
  bool handled = false;
  Call([&](IPlayerForm& form) { form.ApplicationEvents1Message(*message, handled); });
  return handled;
}

WindowHandle PlayerWindow::Handle() {
  return X11WindowOf(gtk_widget_get_window(window_));
}

int32_t PlayerWindow::ClientWidth() {
  int width = gtk_widget_get_allocated_width(window_);
  return width > 1 ? width : screen_.width;
}

int32_t PlayerWindow::ClientHeight() {
  int height = gtk_widget_get_allocated_height(window_);
  return height > 1 ? height : screen_.height;
}

bool PlayerWindow::IsVisible() {
  return gtk_widget_get_visible(window_);
}

void PlayerWindow::Close() {
  if (closed_) return;
  closed_ = true;
  Call([](IPlayerForm& form) { form.FormClose(); });
  Hide();
  if (timer1_) timer1_->SetEnabled(false);
  if (loop_ != nullptr) g_main_loop_quit(loop_);
}

void PlayerWindow::Hide() {
  gtk_widget_hide(window_);
}

void PlayerWindow::SetTimer1Enabled(bool enabled) {
  if (timer1_) timer1_->SetEnabled(enabled);
}

// The player asks for its control on the first tick; the web engine behind it takes seconds
// to start, so it is made and set going as soon as the window exists. A failure here is
// left for the first tick, which tries again and reports it as the player does.
void PlayerWindow::PrepareControl() {
  if (preparedControl_) return;
  try {
    preparedControl_ = CreateRuffle();
    if (preparedControl_) preparedControl_->Preload();
  } catch (const std::exception&) {
    preparedControl_.reset();
  }
}

std::unique_ptr<TShockwaveFlash> PlayerWindow::CreateFlashControl() {
  TraceStartup("control asked for");
  std::unique_ptr<RuffleFlash> control =
      preparedControl_ ? std::move(preparedControl_) : CreateRuffle();
  if (!control) throw FlashError("the Flash control could not be created");
  return control;
}

MessageBoxAnswer PlayerWindow::ShowMessageBox(const std::string& text, const std::string& caption,
                                              MessageBoxButtons buttons, MessageBoxIcon icon,
                                              bool ownedByApplication) {
  GtkWindow* owner = ownedByApplication ? nullptr : GTK_WINDOW(window_);
  ++modalBoxes_;
  MessageBoxAnswer answer = RunMessageBox(owner, text, caption, buttons, icon);
  --modalBoxes_;
  return answer;
}

std::unique_ptr<RuffleFlash> PlayerWindow::CreateRuffle() {
  return CreateRuffleFlash(GTK_CONTAINER(window_), flashList_, volume_);
}

std::u16string PlayerWindow::ToUtf16(const std::string& text) {
  return Utf8ToUtf16(text);
}

}  // namespace saver::linux_platform
