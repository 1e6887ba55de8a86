#include "platform/linux/flash/ruffle_flash.h"

#include <webkit2/webkit2.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/linux/base/startup_trace.h"
#include "platform/linux/flash/movie_loader.h"
#include "platform/linux/flash/page_protocol.h"
#include "platform/linux/flash/page_script.h"
#include "platform/linux/flash/player_web_view.h"
#include "platform/linux/flash/ruffle_files.h"
#include "platform/linux/flash/ruffle_wasm.h"
#include "platform/linux/flash/scheme_access.h"
#include "platform/linux/flash/scheme_server.h"

namespace saver::linux_platform {

namespace {

constexpr int kMaxWebProcessRestarts = 3;

// Flash's Low, High, Auto Low and Auto High as Ruffle's qualities.
std::string QualityName(int32_t quality) {
  switch (quality) {
    case 0:
    case 2:
      return "low";
    case 3:
      return "medium";
    default:
      return "high";
  }
}

// The movie state machine: which movie is asked for (its generation), when it has been
// prepared, and the frames the page reports for it. The web engine starts with the first
// movie there is to play (or the preload, when the list has one), never for nothing.
class RuffleFlashControl final : public RuffleFlash, private OutputVolume::Follower {
 public:
  RuffleFlashControl(GtkContainer* parent, std::vector<std::string> flashList, OutputVolume& volume,
                     std::string ruffleFolder);
  ~RuffleFlashControl() override;

  void Embed(int32_t width, int32_t height) override;
  void SetBackgroundColor(int32_t rgb) override;
  void SetQuality(int32_t quality) override;
  void SetAlignMode(int32_t mode) override;
  void SetScaleMode(int32_t mode) override;
  std::u16string GetMovie() override { return movie_; }
  void SetMovie(const std::u16string& movie) override;
  int32_t FrameNum() override;
  int32_t TotalFrames() override { return prepared_ ? prepared_->frameCount : 0; }
  void Rewind() override;
  void Play() override;
  void Preload() override;

 private:
  void OutputVolumeChanged(double level) override;
  static void OnMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self);
  static void OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason,
                                     gpointer self);

  void StartEngine();
  void HandleMessage(const PageMessage& message);
  void MoviePrepared(uint32_t generation, std::optional<PreparedMovie> movie);
  void RestartMovie();
  void SendSettings();
  void SendLoad();
  void RunScript(const std::string& script);

  GtkContainer* parent_;
  OutputVolume& volume_;
  SchemeAccess access_;
  std::string ruffleFolder_;
  WebKitWebContext* context_ = nullptr;
  WebKitUserContentManager* content_ = nullptr;
  GtkWidget* view_ = nullptr;
  SoupSession* session_ = nullptr;
  std::unique_ptr<SchemeServer> server_;
  bool embedded_ = false;
  bool pageReady_ = false;
  int webProcessRestarts_ = 0;

  PageSettings settings_;
  std::u16string movie_;
  uint32_t generation_ = 0;
  std::unique_ptr<MovieLoader> loader_;
  std::optional<PreparedMovie> prepared_;
  int32_t frame_ = -1;
  std::optional<gint64> startedAt_;  // ActionScript 3 movies: when the player had loaded it
};

RuffleFlashControl::RuffleFlashControl(GtkContainer* parent, std::vector<std::string> flashList,
                                       OutputVolume& volume, std::string ruffleFolder)
    : parent_(parent),
      volume_(volume),
      access_(std::move(flashList)),
      ruffleFolder_(std::move(ruffleFolder)) {
  settings_.volume = volume_.Level();
  volume_.Follow(*this);
}

void RuffleFlashControl::StartEngine() {
  if (view_ != nullptr) return;
  context_ = NewPlayerContext(GTK_WIDGET(parent_));
  if (context_ == nullptr) throw FlashError("the web engine cannot be started");
  server_ = std::make_unique<SchemeServer>(context_, access_, ruffleFolder_);

  content_ = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler(content_, kPageMessageHandler);
  g_signal_connect(content_, "script-message-received::saver", G_CALLBACK(&OnMessage), this);
  ShareRuffleWasmFiles(content_, ruffleFolder_);
  if (StartupTraceEnabled()) AddPageStartScript(content_, kPageTraceScript);

  view_ = NewPlayerView(context_, content_);
  if (view_ == nullptr) throw FlashError("the web view cannot be created");
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(&OnWebProcessTerminated), this);
  session_ = NewMovieSession();
  TraceStartup("web view created");
  if (embedded_) {
    gtk_container_add(parent_, view_);
    gtk_widget_show(view_);
  }
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view_), kPageUri);
  TraceStartup("page load asked");
}

RuffleFlashControl::~RuffleFlashControl() {
  volume_.Leave(*this);
  loader_.reset();
  server_.reset();
  if (content_ != nullptr) {
    g_signal_handlers_disconnect_by_data(content_, this);
    webkit_user_content_manager_unregister_script_message_handler(content_, kPageMessageHandler);
    g_object_unref(content_);
  }
  if (view_ != nullptr) {
    g_signal_handlers_disconnect_by_data(view_, this);
    gtk_widget_destroy(view_);
    g_object_unref(view_);
  }
  if (context_ != nullptr) g_object_unref(context_);
  if (session_ != nullptr) g_object_unref(session_);
}

void RuffleFlashControl::Embed(int32_t, int32_t) {
  if (embedded_) return;
  embedded_ = true;
  // A GtkWindow parent gives its one child the whole client area and keeps it so.
  if (view_ != nullptr) {
    gtk_container_add(parent_, view_);
    gtk_widget_show(view_);
  }
  Preload();
}

void RuffleFlashControl::Preload() {
  if (access_.HasEntries()) StartEngine();
}

void RuffleFlashControl::SetBackgroundColor(int32_t rgb) {
  settings_.background = rgb;
  SendSettings();
}

void RuffleFlashControl::SetQuality(int32_t quality) {
  settings_.quality = QualityName(quality);
  SendSettings();
}

void RuffleFlashControl::SetAlignMode(int32_t mode) {
  settings_.alignMode = mode;
  SendSettings();
}

void RuffleFlashControl::SetScaleMode(int32_t mode) {
  if (mode < 0 || mode > 3) return;
  settings_.scaleMode = mode;
  SendSettings();
}

void RuffleFlashControl::OutputVolumeChanged(double level) {
  settings_.volume = std::clamp(level, 0.0, 1.0);
  SendSettings();
}

void RuffleFlashControl::SetMovie(const std::u16string& movie) {
  movie_ = movie;
  ++generation_;
  frame_ = -1;
  startedAt_.reset();
  prepared_.reset();
  loader_.reset();
  if (server_) server_->StopServingMovie();
  if (pageReady_) RunScript(StopCall(generation_));
  const std::optional<std::string> entry = access_.EntryFor(movie);
  if (!entry) return;  // never plays: the load limit moves on
  StartEngine();
  const uint32_t generation = generation_;
  loader_ = std::make_unique<MovieLoader>(
      session_, *entry, [this, generation](std::optional<PreparedMovie> prepared) {
        MoviePrepared(generation, std::move(prepared));
      });
}

int32_t RuffleFlashControl::FrameNum() {
  if (!prepared_ || !prepared_->actionScript3) return frame_;
  if (!startedAt_) return -1;
  // Movies in ActionScript 3 cannot report frames: count them at the movie's rate.
  double seconds = static_cast<double>(g_get_monotonic_time() - *startedAt_) / G_USEC_PER_SEC;
  double frames = std::floor(seconds * prepared_->frameRate);
  int32_t last = std::max<int32_t>(0, prepared_->frameCount - 1);
  return frames >= last ? last : static_cast<int32_t>(frames);
}

void RuffleFlashControl::Rewind() {
  if (!prepared_) return;
  RestartMovie();
}

void RuffleFlashControl::Play() {
  if (pageReady_) RunScript(PlayCall());
}

void RuffleFlashControl::RestartMovie() {
  ++generation_;
  frame_ = -1;
  startedAt_.reset();
  if (prepared_) server_->ServeMovie(generation_, prepared_->bytes);
  SendLoad();
}

void RuffleFlashControl::MoviePrepared(uint32_t generation, std::optional<PreparedMovie> movie) {
  if (generation != generation_ || !movie) return;
  prepared_ = std::move(movie);
  server_->ServeMovie(generation_, prepared_->bytes);
  TraceStartup("movie prepared");
  SendLoad();
}

void RuffleFlashControl::RunScript(const std::string& script) {
  webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(view_), script.c_str(), -1, nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
}

void RuffleFlashControl::SendSettings() {
  if (pageReady_) RunScript(ConfigureCall(settings_));
}

void RuffleFlashControl::SendLoad() {
  if (!pageReady_ || !prepared_) return;
  RunScript(LoadCall(generation_, prepared_->width, prepared_->height));
}

void RuffleFlashControl::OnMessage(WebKitUserContentManager*, WebKitJavascriptResult* result,
                                   gpointer self) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  if (!jsc_value_is_string(value)) return;
  gchar* text = jsc_value_to_string(value);
  if (const std::optional<PageMessage> message = ParsePageMessage(text)) {
    static_cast<RuffleFlashControl*>(self)->HandleMessage(*message);
  }
  g_free(text);
}

void RuffleFlashControl::HandleMessage(const PageMessage& message) {
  switch (message.event) {
    case PageEvent::Trace:
      return TraceStartupAt(message.traceWhat, message.traceAt);
    case PageEvent::Ready:
      TraceStartup("page ready");
      pageReady_ = true;
      SendSettings();
      SendLoad();
      return;
    case PageEvent::NoRuffle:
      return;  // no frames ever come: the load limit moves on
    case PageEvent::Loaded:
      if (message.generation == generation_ && prepared_ && !startedAt_) {
        startedAt_ = g_get_monotonic_time();
      }
      return;
    case PageEvent::Frame:
      // _currentframe counts from 1
      if (message.generation == generation_ && prepared_) frame_ = message.frame - 1;
      return;
    case PageEvent::Failed:
      return;  // FrameNum stays -1: the load limit moves on
  }
}

void RuffleFlashControl::OnWebProcessTerminated(WebKitWebView* view,
                                                WebKitWebProcessTerminationReason, gpointer self) {
  auto* control = static_cast<RuffleFlashControl*>(self);
  control->pageReady_ = false;
  control->frame_ = -1;
  control->startedAt_.reset();
  if (control->webProcessRestarts_++ < kMaxWebProcessRestarts) {
    webkit_web_view_load_uri(view, kPageUri);
  }
}

}  // namespace

std::unique_ptr<RuffleFlash> CreateRuffleFlash(GtkContainer* parent,
                                               std::vector<std::string> flashList,
                                               OutputVolume& volume) {
  std::optional<std::string> folder = FindRuffleFolder();
  if (!folder) throw FlashError("Ruffle's files are missing");
  return std::make_unique<RuffleFlashControl>(parent, std::move(flashList), volume, *folder);
}

std::unique_ptr<RuffleFlash> CreateRuffleFlashFrom(GtkContainer* parent,
                                                   std::vector<std::string> flashList,
                                                   OutputVolume& volume,
                                                   const std::string& ruffleFolder) {
  if (!HasRuffleFiles(ruffleFolder)) throw FlashError("Ruffle's files are missing");
  return std::make_unique<RuffleFlashControl>(parent, std::move(flashList), volume, ruffleFolder);
}

}  // namespace saver::linux_platform
