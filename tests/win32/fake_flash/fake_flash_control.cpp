#include "fake_flash_control.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/win32/flash/shockwave_flash_ids.h"

namespace fake_flash {
namespace {

using namespace saver::win32_platform;

constexpr char kWindowClass[] = "FakeFlashWindow";

constexpr DISPID kPlay = 0x70;
constexpr DISPID kRewind = 0x71;

const char* PropertyName(DISPID id) {
  switch (id) {
    case kMovie:
      return "Movie";
    case kQuality:
      return "Quality";
    case kScaleMode:
      return "ScaleMode";
    case kAlignMode:
      return "AlignMode";
    case kBackgroundColor:
      return "BackgroundColor";
    default:
      return "unknown";
  }
}

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* control = reinterpret_cast<FakeFlashControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!control) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_PAINT:
      control->Paint(window);
      return 0;
    case WM_TIMER:
      control->Tick();
      return 0;
    case WM_SETFOCUS:
      control->Log("focus");
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_KEYDOWN: {
      char line[64];
      std::snprintf(line, sizeof line, "window %s %lu",
                    message == WM_KEYDOWN       ? "WM_KEYDOWN"
                    : message == WM_LBUTTONDOWN ? "WM_LBUTTONDOWN"
                                                : "WM_RBUTTONDOWN",
                    static_cast<unsigned long>(wParam));
      control->Log(line);
      return 0;
    }
    case WM_NCDESTROY:
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

std::string Environment(const char* name) {
  char value[512];
  const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
  return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

}  // namespace

FakeFlashControl::FakeFlashControl() : mode_(Environment("FAKE_FLASH_MODE")) {
  mode_.insert(0, 1, ' ').push_back(' ');
  unsigned long long delay = 0, duration = 0;
  if (std::sscanf(Environment("FAKE_FLASH_MODAL").c_str(), "%llu %llu", &delay, &duration) == 2) {
    modalDelay_ = delay;
    modalDuration_ = duration;
  }
  Log("created");
}

FakeFlashControl::~FakeFlashControl() {
  if (window_) DestroyWindow(window_);
  if (frame_) frame_->Release();
  if (inPlaceSite_) inPlaceSite_->Release();
  if (site_) site_->Release();
  Log("released");
}

bool FakeFlashControl::Mode(const char* word) const {
  return mode_.find(std::string(" ") + word + " ") != std::string::npos;
}

void FakeFlashControl::Log(const std::string& line) {
  char path[MAX_PATH];
  if (!GetEnvironmentVariableA("FAKE_FLASH_LOG", path, MAX_PATH)) return;
  std::ofstream(path, std::ios::app | std::ios::binary) << line << "\n";
}

STDMETHODIMP FakeFlashControl::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid == IID_IUnknown || iid == IID_IOleObject) {
    *object = static_cast<IOleObject*>(this);
  } else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceObject) {
    *object = static_cast<IOleInPlaceObject*>(this);
  } else if (iid == IID_IOleInPlaceActiveObject) {
    *object = static_cast<IOleInPlaceActiveObject*>(this);
  } else if (iid == IID_IDispatch || iid == kShockwaveFlashInterface) {
    *object = static_cast<IDispatch*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) FakeFlashControl::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&references_));
}

STDMETHODIMP_(ULONG) FakeFlashControl::Release() {
  const LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

STDMETHODIMP FakeFlashControl::SetClientSite(IOleClientSite* site) {
  if (site) site->AddRef();
  if (site_) site_->Release();
  site_ = site;
  Log(site ? "site set" : "site cleared");
  return S_OK;
}

STDMETHODIMP FakeFlashControl::GetClientSite(IOleClientSite** site) {
  if (!site) return E_POINTER;
  *site = site_;
  if (site_) site_->AddRef();
  return S_OK;
}

STDMETHODIMP FakeFlashControl::Close(DWORD) {
  Log("close");
  return InPlaceDeactivate();
}

STDMETHODIMP FakeFlashControl::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent,
                                      LPCRECT rect) {
  if (verb == OLEIVERB_UIACTIVATE) {
    const HRESULT result = window_ ? S_OK : ActivateInPlace(site, parent, rect);
    return FAILED(result) ? result : ActivateUi();
  }
  if (verb != OLEIVERB_INPLACEACTIVATE && verb != OLEIVERB_SHOW) return OLEOBJ_E_NOVERBS;
  if (window_) return S_OK;
  return ActivateInPlace(site, parent, rect);
}

HRESULT FakeFlashControl::ActivateInPlace(IOleClientSite* site, HWND parent, LPCRECT rect) {
  if (Mode("refuse")) {
    Log("activation refused");
    return E_FAIL;
  }
  IOleInPlaceSite* inPlace = nullptr;
  IOleClientSite* client = site ? site : site_;
  if (!client ||
      FAILED(client->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlace)))) {
    return E_FAIL;
  }
  if (inPlace->CanInPlaceActivate() != S_OK) {
    inPlace->Release();
    return E_FAIL;
  }
  inPlace->OnInPlaceActivate();
  IOleInPlaceUIWindow* document = nullptr;
  RECT position{}, clip{};
  OLEINPLACEFRAMEINFO info{};
  info.cb = sizeof info;
  if (SUCCEEDED(inPlace->GetWindowContext(&frame_, &document, &position, &clip, &info)) &&
      document) {
    document->Release();
  }
  HWND container = nullptr;
  inPlace->GetWindow(&container);
  if (!container) container = parent;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleA("fake_flash.dll");
  windowClass.lpszClassName = kWindowClass;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  RegisterClassA(&windowClass);
  const RECT place = rect ? *rect : RECT{0, 0, 100, 100};
  window_ = CreateWindowExA(0, kWindowClass, "Fake Flash", WS_CHILD | WS_VISIBLE, place.left,
                            place.top, place.right - place.left, place.bottom - place.top,
                            container, nullptr, windowClass.hInstance, this);
  SetTimer(window_, 1, 50, nullptr);
  inPlaceSite_ = inPlace;
  activatedAt_ = GetTickCount64();
  Log("activated");
  return window_ ? S_OK : E_FAIL;
}

HRESULT FakeFlashControl::ActivateUi() {
  if (Mode("refuse-ui")) {
    Log("ui activation refused");
    return E_FAIL;
  }
  if (!uiActive_) {
    uiActive_ = true;
    if (inPlaceSite_) inPlaceSite_->OnUIActivate();
    if (frame_) frame_->SetActiveObject(this, L"Fake Flash");
    Log("ui-activated");
  }
  SetFocus(window_);
  return S_OK;
}

STDMETHODIMP FakeFlashControl::UIDeactivate() {
  if (!uiActive_) return S_OK;
  uiActive_ = false;
  if (frame_) frame_->SetActiveObject(nullptr, nullptr);
  if (inPlaceSite_) inPlaceSite_->OnUIDeactivate(FALSE);
  Log("ui-deactivated");
  return S_OK;
}

STDMETHODIMP FakeFlashControl::TranslateAccelerator(MSG* message) {
  if (!message) return E_POINTER;
  if (modal_) Log("called while modal: TranslateAccelerator");
  if (message->message != WM_KEYDOWN) return S_FALSE;
  Log("accelerator WM_KEYDOWN " + std::to_string(message->wParam));
  return message->wParam == VK_TAB ? S_OK : S_FALSE;
}

STDMETHODIMP FakeFlashControl::SetExtent(DWORD aspect, SIZEL* size) {
  if (!size) return E_POINTER;
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  Log("extent " + std::to_string(size->cx) + " " + std::to_string(size->cy));
  return S_OK;
}

void FakeFlashControl::Tick() {
  if (window_) InvalidateRect(window_, nullptr, FALSE);
  if (modalDuration_ > 0 && !modal_ && GetTickCount64() - activatedAt_ >= modalDelay_) {
    RunModalPrompt();
  }
}

// As a modal prompt of a control runs: the frame is told, the prompt is owned by the
// container's top-level window, which is disabled meanwhile and enabled again before the
// prompt goes, so that the activation returns to it.
void FakeFlashControl::RunModalPrompt() {
  const ULONGLONG duration = modalDuration_;
  modalDuration_ = 0;
  AddRef();
  if (frame_) frame_->EnableModeless(FALSE);
  modal_ = true;
  Log("modal");
  HWND owner = GetAncestor(window_, GA_ROOT);
  HWND prompt = CreateWindowExA(WS_EX_DLGMODALFRAME, "STATIC", "Fake Flash prompt",
                                WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 300, 120, owner,
                                nullptr, GetModuleHandleA("fake_flash.dll"), nullptr);
  EnableWindow(owner, FALSE);
  const ULONGLONG end = GetTickCount64() + duration;
  bool quit = false;
  for (ULONGLONG now = GetTickCount64(); now < end && !quit; now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    MSG message;
    while (!quit && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
        quit = true;
        break;
      }
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  EnableWindow(owner, TRUE);
  DestroyWindow(prompt);
  modal_ = false;
  Log("modeless");
  if (frame_) frame_->EnableModeless(TRUE);
  Release();
}

STDMETHODIMP FakeFlashControl::GetUserClassID(CLSID* id) {
  if (!id) return E_POINTER;
  *id = kShockwaveFlashClass;
  return S_OK;
}

STDMETHODIMP FakeFlashControl::GetMiscStatus(DWORD, DWORD* status) {
  if (!status) return E_POINTER;
  *status = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT;
  return S_OK;
}

STDMETHODIMP FakeFlashControl::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = window_;
  return window_ ? S_OK : E_FAIL;
}

STDMETHODIMP FakeFlashControl::InPlaceDeactivate() {
  if (Mode("stub-deactivate")) return S_OK;
  UIDeactivate();
  if (window_) {
    DestroyWindow(window_);
    window_ = nullptr;
    Log("deactivated");
  }
  if (inPlaceSite_) {
    inPlaceSite_->OnInPlaceDeactivate();
    inPlaceSite_->Release();
    inPlaceSite_ = nullptr;
  }
  if (frame_) {
    frame_->Release();
    frame_ = nullptr;
  }
  return S_OK;
}

STDMETHODIMP FakeFlashControl::SetObjectRects(LPCRECT position, LPCRECT) {
  if (window_ && position) {
    MoveWindow(window_, position->left, position->top, position->right - position->left,
               position->bottom - position->top, TRUE);
  }
  return S_OK;
}

STDMETHODIMP FakeFlashControl::GetTypeInfoCount(UINT* count) {
  if (count) *count = 0;
  return S_OK;
}

STDMETHODIMP FakeFlashControl::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                             DISPID* ids) {
  if (count != 1 || !names || !ids) return DISP_E_UNKNOWNNAME;
  if (lstrcmpiW(names[0], L"Play") == 0) {
    *ids = kPlay;
  } else if (lstrcmpiW(names[0], L"Rewind") == 0) {
    *ids = kRewind;
  } else {
    *ids = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }
  return S_OK;
}

STDMETHODIMP FakeFlashControl::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                      VARIANT* result, EXCEPINFO*, UINT*) {
  if (modal_) Log("called while modal: Invoke " + std::to_string(id));
  if ((flags & DISPATCH_METHOD) && (id == kPlay || id == kRewind)) {
    Log(id == kPlay ? "call Play" : "call Rewind");
    if (id == kRewind) started_ = GetTickCount64();
    return S_OK;
  }
  if (flags & DISPATCH_PROPERTYPUT) {
    if (!params || params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
    return Put(id, params->rgvarg[0]);
  }
  if (flags & DISPATCH_PROPERTYGET) return Get(id, result);
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT FakeFlashControl::Put(DISPID id, const VARIANT& value) {
  VARIANT copy;
  VariantInit(&copy);
  const VARTYPE type = id == kMovie ? VT_BSTR : VT_I4;
  if (FAILED(VariantChangeType(&copy, const_cast<VARIANT*>(&value), 0, type))) {
    return DISP_E_TYPEMISMATCH;
  }
  if (id == kMovie) {
    const std::wstring movie(copy.bstrVal, SysStringLen(copy.bstrVal));
    Log(std::string("put Movie ") + Narrow(movie));
    Load(movie);
  } else {
    Log(std::string("put ") + PropertyName(id) + " " + std::to_string(copy.lVal));
    if (id == kBackgroundColor) background_ = copy.lVal;
    if (id == kQuality) quality_ = copy.lVal;
    if (id == kScaleMode) scaleMode_ = copy.lVal;
    if (id == kAlignMode) alignMode_ = copy.lVal;
  }
  VariantClear(&copy);
  return S_OK;
}

HRESULT FakeFlashControl::Get(DISPID id, VARIANT* result) {
  if (!result) return E_POINTER;
  VariantInit(result);
  result->vt = VT_I4;
  switch (id) {
    case kMovie:
      result->vt = VT_BSTR;
      result->bstrVal = SysAllocStringLen(movie_.data(), static_cast<UINT>(movie_.size()));
      return S_OK;
    case kFrameNum:
      result->lVal = CurrentFrame();
      return S_OK;
    case kTotalFrames:
      result->lVal = loaded_ ? loaded_->frameCount : 0;
      return S_OK;
    case kBackgroundColor:
      result->lVal = background_;
      return S_OK;
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

void FakeFlashControl::Load(const std::wstring& movie) {
  movie_ = movie;
  loaded_.reset();
  std::ifstream in(std::filesystem::path(movie), std::ios::binary);
  if (in) {
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    loaded_ = ReadSwfSummary(bytes);
  }
  started_ = GetTickCount64();
  if (window_) InvalidateRect(window_, nullptr, FALSE);
}

int32_t FakeFlashControl::CurrentFrame() const {
  if (!loaded_ || loaded_->frameCount < 1) return -1;
  const auto elapsed = static_cast<double>(GetTickCount64() - started_);
  auto frame = static_cast<int64_t>(elapsed * loaded_->frameRate / 1000.0);
  if (loaded_->stopFrame && frame >= *loaded_->stopFrame) return *loaded_->stopFrame;
  return static_cast<int32_t>(frame % loaded_->frameCount);
}

void FakeFlashControl::Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  COLORREF color = RGB(0, 0, 0);
  if (loaded_) {
    const uint32_t rgb = loaded_->background;
    color = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  EndPaint(window, &paint);
}

}  // namespace fake_flash
