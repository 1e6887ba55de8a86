// The page's side of the stand-in web view: what the saver's player page does that the saver
// can see.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fake_args.h"
#include "fake_hook_bypass.h"
#include "fake_network.h"
#include "fake_process.h"
#include "fake_web_view.h"

namespace fake_webview2 {
namespace {

// COREWEBVIEW2_PROCESS_FAILED_REASON values the page reports.
constexpr int kTerminated = 2;
constexpr int kCrashed = 3;
constexpr int kOutOfMemory = 5;

// A filter's "*" matches any rest of the address.
bool Matches(const std::wstring& filter, const std::wstring& uri) {
  const size_t star = filter.find(L'*');
  if (star == std::wstring::npos) return filter == uri;
  return uri.compare(0, star, filter, 0, star) == 0;
}

// The text of one field of the object saverLoad is called with: name: "text".
std::wstring ScriptField(const std::wstring& script, const std::wstring& name) {
  const std::wstring key = name + L": \"";
  const size_t start = script.find(key);
  if (start == std::wstring::npos) return L"";
  const size_t from = start + key.size();
  const size_t end = script.find(L'"', from);
  return end == std::wstring::npos ? L"" : script.substr(from, end - from);
}

// The last text in quotes of a call: saverLoad's report token.
std::string LastScriptString(const std::string& script) {
  const size_t end = script.rfind('"');
  if (end == std::string::npos || end == 0) return "";
  const size_t start = script.rfind('"', end - 1);
  return start == std::string::npos ? "" : script.substr(start + 1, end - start - 1);
}

}  // namespace

HRESULT STDMETHODCALLTYPE FakeWebView::Navigate(LPCWSTR uri) {
  if (!uri || closed_) return E_INVALIDARG;
  const std::wstring address(uri);
  Log("navigate " + Narrow(address));
  page_ = address;
  RunLater([this, address] {
    if (closed_) return;
    if (navigationStarting_) {
      auto* args = new FakeNavigationArgs(address);
      navigationStarting_->Invoke(this, args);
      const bool cancelled = args->Cancelled();
      args->Release();
      if (cancelled) return Log("navigation cancelled " + Narrow(address));
    }
    if (!renderer_) StartRenderer();
    origin_ = address.substr(0, address.find_last_of(L'/') + 1);
    if (Request(address) != 200) return;
    const bool ruffle = Request(origin_ + L"ruffle/ruffle.js") == 200;
    // A page never reads another folder: the saver must refuse it.
    Request(origin_ + L"../secret.txt");
    ready_ = ruffle;
    Post(ruffle ? "ready" : "noruffle");
    StartTicks(this);
  });
  return S_OK;
}

int FakeWebView::Request(const std::wstring& uri, std::string* bytes) {
  bool filtered = false;
  for (const std::wstring& filter : filters_) filtered = filtered || Matches(filter, uri);
  if (!filtered || !resourceRequested_) {
    Log("request " + Narrow(uri) + " unfiltered");
    return 0;
  }
  auto* args = new FakeResourceRequestedArgs(uri);
  resourceRequested_->Invoke(this, args);
  // An answer that comes later comes through this thread's messages.
  const ULONGLONG deadline = GetTickCount64() + 30000;
  MSG message;
  while (!args->Answered() && GetTickCount64() < deadline) {
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    }
  }
  int status = 0;
  if (FakeResponse* response = args->Response()) {
    status = response->Status();
    if (bytes) *bytes = response->Bytes();
  }
  args->Release();
  Log("request " + Narrow(uri) + " " + std::to_string(status));
  return status;
}

void FakeWebView::Post(const std::string& message) {
  if (!messageReceived_ || closed_) return;
  Log("post " + message);
  auto* args = new FakeMessageArgs(std::wstring(message.begin(), message.end()));
  messageReceived_->Invoke(this, args);
  args->Release();
}

HRESULT STDMETHODCALLTYPE
FakeWebView::ExecuteScript(LPCWSTR script, ICoreWebView2ExecuteScriptCompletedHandler* handler) {
  if (!script || closed_) return E_INVALIDARG;
  const std::string text = Narrow(script);
  if (hung_) {
    Log("script unanswered " + text);
    if (handler) handler->AddRef();
    if (handler) unanswered_.push_back(handler);
    return S_OK;
  }
  Log("script " + text);
  if (handler) {
    handler->AddRef();
    RunLater([handler] {
      handler->Invoke(S_OK, L"null");
      handler->Release();
    });
  }
  unsigned generation = 0;
  if (!ready_) return S_OK;  // the page's functions are not there yet
  if (std::sscanf(text.c_str(), "saverLoad(%u,", &generation) == 1) {
    const std::wstring movie = ScriptField(script, L"movie");
    const std::wstring base = ScriptField(script, L"base");
    const std::string token = LastScriptString(text);
    RunLater([this, generation, movie, base, token] { LoadMovie(generation, movie, base, token); });
  } else if (std::sscanf(text.c_str(), "saverStop(%u)", &generation) == 1) {
    generation_ = generation;
    movie_.reset();
    Paint(0);
  }
  return S_OK;
}

void FakeWebView::LoadMovie(uint32_t generation, const std::wstring& movie,
                            const std::wstring& base, const std::string& token) {
  if (closed_) return;
  generation_ = generation;
  movie_.reset();
  movieUri_ = movie;
  lastFrame_ = -1;
  std::string bytes;
  const int status = Request(movie, &bytes);
  if (generation != generation_) return;
  // What the movie loads beside itself, by addresses relative to its own.
  wchar_t loads[512] = {};
  if (GetEnvironmentVariableW(L"FAKE_WEBVIEW2_LOADS", loads, 512)) {
    std::wstring names(loads);
    for (size_t start = 0; start < names.size();) {
      const size_t end = std::min(names.find(L' ', start), names.size());
      if (end > start) Request(base + names.substr(start, end - start));
      start = end + 1;
    }
  }
  FetchPastThePage(movie.substr(movie.find_last_of(L'/') + 1));
  if (status == 200) movie_ = fake_flash::ReadSwfSummary(bytes);
  // As the page: frames are reported by traces the movie makes with the token it was given.
  reports_ = !token.empty() && bytes.find(token + " ") != std::string::npos;
  Log(reports_ ? "token in the movie" : "token not in the movie");
  if (!movie_ || movie_->frameCount < 1) {
    movie_.reset();
    return Post(std::to_string(generation) + " failed");
  }
  startedAt_ = GetTickCount64();
  Paint(movie_->background);
  Post(std::to_string(generation) + " loaded");
}

// FAKE_WEBVIEW2_FETCHES="ADDRESS ...": each movie makes the engine ask for ADDRESS followed by
// the movie's own file name, as a movie that got past the page's script would: its host sees
// the request if a filter matches it, and unless the host answers it goes out to the network.
void FakeWebView::FetchPastThePage(const std::wstring& movieName) {
  wchar_t setting[512] = {};
  if (!GetEnvironmentVariableW(L"FAKE_WEBVIEW2_FETCHES", setting, 512)) return;
  const std::wstring addresses(setting);
  for (size_t start = 0; start < addresses.size();) {
    const size_t end = std::min(addresses.find(L' ', start), addresses.size());
    if (end > start) {
      const std::wstring uri = addresses.substr(start, end - start) + movieName;
      const int answered = Request(uri);
      if (answered != 0) {
        Log("fetch " + Narrow(uri) + " answered by the host " + std::to_string(answered));
      } else {
        Log("fetch " + Narrow(uri) + " went out " + std::to_string(NetworkGet(uri)));
      }
    }
    start = end + 1;
  }
}

HRESULT STDMETHODCALLTYPE FakeWebView::Reload() {
  if (closed_) return E_FAIL;
  Log("reload");
  return Navigate(page_.c_str());
}

// The page's process, which stands for Chromium's renderer: it ends when the saver's process
// does, as Chromium's renderers end with its browser. The browser process starts it.
void FakeWebView::StartRenderer() {
  const std::wstring command = L"\"" + ModuleFolder() + L"\\msedgewebview2.exe\" --type=renderer " +
                               std::to_wstring(GetCurrentProcessId());
  Log(JobLine("host"));
  DWORD id = 0;
  renderer_ = LaunchRenderer(command, &id);
  if (!renderer_) return Log("renderer did not start");
  Log("renderer started");
  // FAKE_WEBVIEW2_SPARE_RENDERER: the listing shows a spare renderer, idle, where the page's
  // would be.
  if (!GetEnvironmentVariableA("FAKE_WEBVIEW2_SPARE_RENDERER", nullptr, 0)) {
    return ProcessStarted(id, kProcessRenderer);
  }
  DWORD spareId = 0;
  HANDLE spare = StartProcess(command, &spareId);
  if (!spare) return Log("spare renderer did not start");
  CloseHandle(spare);
  ProcessStarted(spareId, kProcessRenderer);
}

// By the browser process while it runs; by the stand-in itself once it is gone.
HANDLE FakeWebView::LaunchRenderer(const std::wstring& command, DWORD* id) {
  if (browserWindow_) {
    *id =
        static_cast<DWORD>(SendMessageW(browserWindow_, kStartRenderer, GetCurrentProcessId(), 0));
    if (*id == 0) return nullptr;
    return OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                       *id);
  }
  return StartProcess(command, id);
}

// The page's process ends (a crash, or ended from outside): the page and its movie are gone
// until a reload, which starts a fresh one.
void FakeWebView::RendererEnded(int reason) {
  ProcessEnded(GetProcessId(renderer_));
  CloseHandle(renderer_);
  renderer_ = nullptr;
  for (auto* handler : unanswered_) handler->Release();
  unanswered_.clear();
  Log("render process failed");
  hung_ = false;
  ready_ = false;
  movie_.reset();
  Paint(0);
  if (!processFailed_) return;
  auto* args = new FakeProcessFailedArgs(kRenderProcessExited, reason);
  processFailed_->Invoke(this, args);
  args->Release();
}

// FAKE_WEBVIEW2_PROCESS_EXITS="K1 K2 ...": from the movie's frames 5, 10, 15 and so on, one
// process of each kind given (a COREWEBVIEW2_PROCESS_FAILED_KIND) ends in turn, and the page
// hears of it as WebView2 tells it: a GPU or utility process ends and is made again, the page
// plays on; the browser process ends, and the web view is closed with it.
void FakeWebView::EndProcessAt(int32_t frame) {
  char setting[64] = {};
  if (!GetEnvironmentVariableA("FAKE_WEBVIEW2_PROCESS_EXITS", setting, 64)) return;
  std::vector<int> kinds;
  for (char* next = setting; *next;) {
    char* end = next;
    const long kind = std::strtol(next, &end, 10);
    if (end == next) break;
    kinds.push_back(static_cast<int>(kind));
    next = end;
  }
  const int index = ProcessesEnded();
  if (index >= static_cast<int>(kinds.size()) || frame < 5 * (index + 1)) return;
  ++ProcessesEnded();
  const auto kind = static_cast<ProcessFailedKind>(kinds[index]);
  Log("process of kind " + std::to_string(kind) + " ended");
  if (kind == kBrowserProcessExited) {
    DWORD browser = 0;
    GetWindowThreadProcessId(browserWindow_, &browser);
    if (const HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, browser)) {
      TerminateProcess(process, 1);
      WaitForSingleObject(process, 10000);
      CloseHandle(process);
    }
    browserWindow_ = nullptr;
  }
  if (processFailed_) {
    ICoreWebView2ProcessFailedEventHandler* handler = processFailed_;
    handler->AddRef();
    auto* args = new FakeProcessFailedArgs(kind);
    handler->Invoke(this, args);
    args->Release();
    handler->Release();
  }
  if (kind == kBrowserProcessExited) Closed();
}

void FakeWebView::CrashRenderer(int reason) {
  if (renderer_) {
    TerminateProcess(renderer_, 1);
    WaitForSingleObject(renderer_, 10000);
  }
  RendererEnded(reason);
}

// A setting "NAME FRAME": the movie served under that name has reached that frame.
bool FakeWebView::MovieReached(const wchar_t* variable, int32_t frame) const {
  wchar_t value[256] = {};
  if (!GetEnvironmentVariableW(variable, value, 256)) return false;
  const std::wstring setting(value);
  const size_t space = setting.rfind(L' ');
  if (space == std::wstring::npos || _wtoi(setting.c_str() + space + 1) != frame) return false;
  const std::wstring name = L"/" + setting.substr(0, space);
  return movieUri_.size() >= name.size() &&
         movieUri_.compare(movieUri_.size() - name.size(), name.size(), name) == 0;
}

// FAKE_WEBVIEW2_HANG: the movie served under that name hangs after that frame.
void FakeWebView::HangAt(int32_t frame) {
  if (!MovieReached(L"FAKE_WEBVIEW2_HANG", frame)) return;
  hung_ = true;
  Log("page hangs");
}

// The frame by the clock, as the stand-in Flash control counts it; reported from 1.
void FakeWebView::Tick() {
  if (closed_) return;
  if (renderer_ && WaitForSingleObject(renderer_, 0) == WAIT_OBJECT_0) {
    RendererEnded(kTerminated);
  }
  if (!movie_ || hung_) return;
  const auto elapsed = static_cast<double>(GetTickCount64() - startedAt_);
  auto frame = static_cast<int64_t>(elapsed * movie_->frameRate / 1000.0);
  if (movie_->stopFrame && frame >= *movie_->stopFrame) {
    frame = *movie_->stopFrame;
  } else {
    frame %= movie_->frameCount;
  }
  if (frame == lastFrame_ || !reports_) return;
  lastFrame_ = static_cast<int32_t>(frame);
  Post(std::to_string(generation_) + " frame " + std::to_string(frame + 1));
  HangAt(static_cast<int32_t>(frame + 1));
  if (frame + 1 == 3) BypassHooksWhenAsked();
  // The saver may let go of this web view while it hears of an ended process.
  AddRef();
  EndProcessAt(static_cast<int32_t>(frame + 1));
  const bool closed = closed_;
  if (Release() == 0 || closed) return;
  // FAKE_WEBVIEW2_RENDER_CRASHES=N: the page's process ends at each movie's fifth frame, N
  // times in all.
  char crashes[16] = {};
  if (frame + 1 == 5 && GetEnvironmentVariableA("FAKE_WEBVIEW2_RENDER_CRASHES", crashes, 16) &&
      crashes_ < std::atoi(crashes)) {
    ++crashes_;
    return CrashRenderer(kCrashed);
  }
  if (MovieReached(L"FAKE_WEBVIEW2_OUT_OF_MEMORY", static_cast<int32_t>(frame + 1))) {
    Log("page out of memory");
    CrashRenderer(kOutOfMemory);
  }
}

void FakeWebView::Paint(uint32_t rgb) {
  if (browserWindow_) PostMessageW(browserWindow_, kPaintColor, rgb, 0);
}

}  // namespace fake_webview2
