#include "platform/linux/flash/ruffle_flash.h"

#include <webkit2/webkit2.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/linux/base/startup_trace.h"
#include "platform/linux/flash/frame_presenter_setup.h"
#include "platform/linux/flash/movie_loader.h"
#include "platform/linux/flash/page_trace.h"
#include "platform/linux/flash/player_page.h"
#include "platform/linux/flash/ruffle_files.h"
#include "platform/linux/flash/ruffle_wasm.h"

namespace saver::linux_platform {

namespace {

constexpr char kScheme[] = "flashsaver";
constexpr char kPageUri[] = "flashsaver://player/index.html";
constexpr std::string_view kOrigin = "flashsaver://player/";
constexpr int kMaxWebProcessRestarts = 3;
constexpr int kMaxRequestPath = 256;

std::string ToUtf8(const std::u16string& text) {
  gchar* utf8 = g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(text.data()),
                                static_cast<glong>(text.size()), nullptr, nullptr, nullptr);
  if (utf8 == nullptr) return {};
  std::string result = utf8;
  g_free(utf8);
  return result;
}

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

void FinishWithError(WebKitURISchemeRequest* request) {
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

void FinishWithBytes(WebKitURISchemeRequest* request, GBytes* bytes, const char* type) {
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  auto size = static_cast<gint64>(g_bytes_get_size(bytes));
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
  webkit_uri_scheme_response_set_content_type(response, type);
  // The page's fetch() sees these: without a Content-Type header WebAssembly refuses to
  // compile Ruffle while it streams in, and Ruffle falls back to a slower copy.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_set_content_type(headers, type, nullptr);
  soup_message_headers_set_content_length(headers, size);
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

class RuffleFlashControl;

// What the scheme handler reaches the control through; empty once the control is gone.
struct ControlHandle {
  RuffleFlashControl* control = nullptr;
};

class RuffleFlashControl final : public RuffleFlash {
 public:
  RuffleFlashControl(GtkContainer* parent, std::vector<std::string> allowedMovies,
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
  void SetVolume(double volume) override;
  double Volume() const override { return volume_; }
  void Preload() override;

  void Serve(WebKitURISchemeRequest* request);

 private:
  static void OnMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self);
  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self);
  static GtkWidget* OnCreate(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }
  static gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*,
                                gpointer) {
    return TRUE;
  }
  static void OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason,
                                     gpointer self);

  void HandleMessage(std::string_view text);
  void MoviePrepared(uint32_t generation, std::optional<PreparedMovie> movie);
  void RestartMovie();
  void SendSettings();
  void SendLoad();
  void RunScript(const std::string& script);
  bool IsAllowed(const std::string& entry) const;
  void ServeMovie(WebKitURISchemeRequest* request, std::string_view name);
  void ServeRuffleFile(WebKitURISchemeRequest* request, std::string_view name);

  GtkContainer* parent_;
  std::vector<std::string> allowed_;
  std::string ruffleFolder_;
  std::shared_ptr<ControlHandle> handle_;
  WebKitWebContext* context_ = nullptr;
  WebKitUserContentManager* content_ = nullptr;
  GtkWidget* view_ = nullptr;
  SoupSession* session_ = nullptr;
  bool embedded_ = false;
  bool pageRequested_ = false;
  bool pageReady_ = false;
  int webProcessRestarts_ = 0;

  int32_t background_ = -1;
  std::string quality_ = "high";
  int32_t scaleMode_ = 0;
  int32_t alignMode_ = 0;
  double volume_ = 1.0;

  std::u16string movie_;
  uint32_t generation_ = 0;
  std::unique_ptr<MovieLoader> loader_;
  std::optional<PreparedMovie> prepared_;
  int32_t frame_ = -1;
  std::optional<gint64> startedAt_;  // ActionScript 3 movies: when the player had loaded it
};

void ServeRequest(WebKitURISchemeRequest* request, gpointer data) {
  auto* handle = static_cast<std::weak_ptr<ControlHandle>*>(data);
  std::shared_ptr<ControlHandle> live = handle->lock();
  if (!live || live->control == nullptr) return FinishWithError(request);
  live->control->Serve(request);
}

WebKitSettings* PlayerSettings() {
  // No GPU here: software GL compositing costs more than it saves.
  return webkit_settings_new_with_settings(
      "hardware-acceleration-policy", WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER, "enable-webgl",
      FALSE, "enable-javascript", TRUE, "javascript-can-open-windows-automatically", FALSE,
      "media-playback-requires-user-gesture", FALSE, "enable-page-cache", FALSE,
      "enable-developer-extras", FALSE, "enable-smooth-scrolling", FALSE,
      "enable-back-forward-navigation-gestures", FALSE, "enable-webaudio", TRUE, nullptr);
}

RuffleFlashControl::RuffleFlashControl(GtkContainer* parent, std::vector<std::string> allowedMovies,
                                       std::string ruffleFolder)
    : parent_(parent),
      allowed_(std::move(allowedMovies)),
      ruffleFolder_(std::move(ruffleFolder)),
      handle_(std::make_shared<ControlHandle>(ControlHandle{this})) {
  context_ = webkit_web_context_new_ephemeral();
  if (context_ == nullptr) throw FlashError("the web engine cannot be started");
  const gchar* languages[] = {"en-US", "en", nullptr};
  webkit_web_context_set_preferred_languages(context_, languages);
  webkit_web_context_set_cache_model(context_, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  webkit_web_context_register_uri_scheme(
      context_, kScheme, &ServeRequest, new std::weak_ptr<ControlHandle>(handle_),
      [](gpointer data) { delete static_cast<std::weak_ptr<ControlHandle>*>(data); });
  webkit_security_manager_register_uri_scheme_as_secure(
      webkit_web_context_get_security_manager(context_), kScheme);
  EnableFramePresenter(context_, GTK_WIDGET(parent_));

  content_ = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler(content_, "saver");
  g_signal_connect(content_, "script-message-received::saver", G_CALLBACK(&OnMessage), this);
  ShareRuffleWasmFiles(content_, ruffleFolder_);
  if (StartupTraceEnabled()) TracePage(content_);

  WebKitSettings* settings = PlayerSettings();
  view_ = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_,
                                  "user-content-manager", content_, "settings", settings, nullptr));
  g_object_unref(settings);
  if (view_ == nullptr) throw FlashError("the web view cannot be created");
  g_object_ref_sink(view_);
  GdkRGBA black{0, 0, 0, 1};
  webkit_web_view_set_background_color(WEBKIT_WEB_VIEW(view_), &black);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(&OnDecidePolicy), this);
  g_signal_connect(view_, "create", G_CALLBACK(&OnCreate), this);
  g_signal_connect(view_, "context-menu", G_CALLBACK(&OnContextMenu), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(&OnWebProcessTerminated), this);
  session_ = NewMovieSession();
  TraceStartup("web view created");
}

RuffleFlashControl::~RuffleFlashControl() {
  handle_->control = nullptr;
  loader_.reset();
  if (content_ != nullptr) {
    g_signal_handlers_disconnect_by_data(content_, this);
    webkit_user_content_manager_unregister_script_message_handler(content_, "saver");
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
  // A GtkWindow parent gives its one child the whole client area and keeps it so.
  gtk_container_add(parent_, view_);
  gtk_widget_show(view_);
  embedded_ = true;
  Preload();
}

void RuffleFlashControl::Preload() {
  if (pageRequested_) return;
  pageRequested_ = true;
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view_), kPageUri);
  TraceStartup("page load asked");
}

void RuffleFlashControl::SetBackgroundColor(int32_t rgb) {
  background_ = rgb;
  SendSettings();
}

void RuffleFlashControl::SetQuality(int32_t quality) {
  quality_ = QualityName(quality);
  SendSettings();
}

void RuffleFlashControl::SetAlignMode(int32_t mode) {
  alignMode_ = mode;
  SendSettings();
}

void RuffleFlashControl::SetScaleMode(int32_t mode) {
  if (mode < 0 || mode > 3) return;
  scaleMode_ = mode;
  SendSettings();
}

void RuffleFlashControl::SetVolume(double volume) {
  volume_ = std::clamp(volume, 0.0, 1.0);
  SendSettings();
}

void RuffleFlashControl::SetMovie(const std::u16string& movie) {
  movie_ = movie;
  ++generation_;
  frame_ = -1;
  startedAt_.reset();
  prepared_.reset();
  loader_.reset();
  if (pageReady_) RunScript("saverStop(" + std::to_string(generation_) + ");");
  std::string entry = ToUtf8(movie);
  if (!IsAllowed(entry)) return;  // never plays: the load limit moves on
  uint32_t generation = generation_;
  loader_ = std::make_unique<MovieLoader>(
      session_, entry, [this, generation](std::optional<PreparedMovie> prepared) {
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
  if (pageReady_) RunScript("saverPlay();");
}

void RuffleFlashControl::RestartMovie() {
  ++generation_;
  frame_ = -1;
  startedAt_.reset();
  SendLoad();
}

void RuffleFlashControl::MoviePrepared(uint32_t generation, std::optional<PreparedMovie> movie) {
  if (generation != generation_ || !movie) return;
  prepared_ = std::move(movie);
  TraceStartup("movie prepared");
  SendLoad();
}

bool RuffleFlashControl::IsAllowed(const std::string& entry) const {
  return !entry.empty() && std::find(allowed_.begin(), allowed_.end(), entry) != allowed_.end();
}

void RuffleFlashControl::RunScript(const std::string& script) {
  webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(view_), script.c_str(), -1, nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
}

void RuffleFlashControl::SendSettings() {
  if (!pageReady_) return;
  char background[16] = "null";
  if (background_ >= 0) std::snprintf(background, sizeof background, "\"#%06x\"", background_);
  char script[256];
  std::snprintf(script, sizeof script,
                "saverConfigure({background: %s, quality: \"%s\", scaleMode: %d, alignMode: %d, "
                "volume: %.3f});",
                background, quality_.c_str(), scaleMode_, alignMode_, volume_);
  RunScript(script);
}

void RuffleFlashControl::SendLoad() {
  if (!pageReady_ || !prepared_) return;
  RunScript("saverLoad(" + std::to_string(generation_) + ", " + std::to_string(prepared_->width) +
            ", " + std::to_string(prepared_->height) + ");");
}

void RuffleFlashControl::OnMessage(WebKitUserContentManager*, WebKitJavascriptResult* result,
                                   gpointer self) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  if (!jsc_value_is_string(value)) return;
  gchar* text = jsc_value_to_string(value);
  static_cast<RuffleFlashControl*>(self)->HandleMessage(text);
  g_free(text);
}

void RuffleFlashControl::HandleMessage(std::string_view text) {
  if (text.starts_with("trace ")) return TracePageEvent(text.substr(6));
  if (text == "ready") {
    TraceStartup("page ready");
    pageReady_ = true;
    SendSettings();
    SendLoad();
    return;
  }
  uint32_t generation = 0;
  auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), generation);
  if (error != std::errc() || generation != generation_ || !prepared_) return;
  std::string_view what(rest, text.data() + text.size() - rest);
  if (what == " loaded") {
    if (!startedAt_) startedAt_ = g_get_monotonic_time();
  } else if (what.starts_with(" frame ")) {
    int32_t frame = 0;
    what.remove_prefix(7);
    auto [end, bad] = std::from_chars(what.data(), what.data() + what.size(), frame);
    if (bad == std::errc() && frame >= 1) frame_ = frame - 1;  // _currentframe counts from 1
  }
}

gboolean RuffleFlashControl::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                            WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(navigation);
    const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (uri != nullptr && std::string_view(uri) == kPageUri) {
      webkit_policy_decision_use(decision);
      return TRUE;
    }
  }
  // Movies open no pages and no windows.
  webkit_policy_decision_ignore(decision);
  return TRUE;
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

void RuffleFlashControl::Serve(WebKitURISchemeRequest* request) {
  std::string_view uri = webkit_uri_scheme_request_get_uri(request);
  if (!uri.starts_with(kOrigin) || uri.size() > kOrigin.size() + kMaxRequestPath) {
    return FinishWithError(request);
  }
  std::string_view path = uri.substr(kOrigin.size());
  path = path.substr(0, path.find_first_of("?#"));
  if (path == "index.html") {
    std::string_view page = PlayerPage();
    return FinishWithBytes(request, g_bytes_new_static(page.data(), page.size()),
                           "text/html; charset=utf-8");
  }
  if (path.starts_with("ruffle/")) return ServeRuffleFile(request, path.substr(7));
  if (path.starts_with("movie/")) return ServeMovie(request, path.substr(6));
  FinishWithError(request);
}

void RuffleFlashControl::ServeRuffleFile(WebKitURISchemeRequest* request, std::string_view name) {
  std::optional<std::string_view> type = RuffleFileType(name);
  if (!type) return FinishWithError(request);
  std::string path = ruffleFolder_ + "/" + std::string(name);
  gchar* contents = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr)) {
    return FinishWithError(request);
  }
  FinishWithBytes(request, g_bytes_new_take(contents, length), std::string(*type).c_str());
}

// Only the current movie is served, and only as "<generation>.swf".
void RuffleFlashControl::ServeMovie(WebKitURISchemeRequest* request, std::string_view name) {
  if (!prepared_ || name != std::to_string(generation_) + ".swf") return FinishWithError(request);
  auto* keep = new std::shared_ptr<const std::string>(prepared_->bytes);
  GBytes* bytes = g_bytes_new_with_free_func(
      (*keep)->data(), (*keep)->size(),
      [](gpointer held) { delete static_cast<std::shared_ptr<const std::string>*>(held); }, keep);
  FinishWithBytes(request, bytes, "application/x-shockwave-flash");
}

}  // namespace

std::unique_ptr<RuffleFlash> CreateRuffleFlash(GtkContainer* parent,
                                               std::vector<std::string> allowedMovies) {
  std::optional<std::string> folder = FindRuffleFolder();
  if (!folder) throw FlashError("Ruffle's files are missing");
  return std::make_unique<RuffleFlashControl>(parent, std::move(allowedMovies), *folder);
}

std::unique_ptr<RuffleFlash> CreateRuffleFlashFrom(GtkContainer* parent,
                                                   std::vector<std::string> allowedMovies,
                                                   const std::string& ruffleFolder) {
  if (!HasRuffleFiles(ruffleFolder)) throw FlashError("Ruffle's files are missing");
  return std::make_unique<RuffleFlashControl>(parent, std::move(allowedMovies), ruffleFolder);
}

}  // namespace saver::linux_platform
