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
      InvalidateRect(window, nullptr, FALSE);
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

}  // namespace

FakeFlashControl::FakeFlashControl() {
  Log("created");
}

FakeFlashControl::~FakeFlashControl() {
  if (window_) DestroyWindow(window_);
  if (site_) site_->Release();
  Log("released");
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
  if (verb != OLEIVERB_INPLACEACTIVATE && verb != OLEIVERB_SHOW) return OLEOBJ_E_NOVERBS;
  if (window_) return S_OK;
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
  inPlace->Release();
  Log("activated");
  return window_ ? S_OK : E_FAIL;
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
  if (window_) {
    DestroyWindow(window_);
    window_ = nullptr;
    Log("deactivated");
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
