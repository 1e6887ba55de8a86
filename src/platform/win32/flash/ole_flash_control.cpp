#include "platform/win32/flash/ole_flash_control.h"

#include <ocidl.h>
#include <oleauto.h>

#include <string>

#include "platform/win32/flash/ole_site.h"
#include "platform/win32/flash/shockwave_flash_ids.h"

namespace saver::win32_platform {
namespace {

void Check(HRESULT result, const char* what) {
  if (FAILED(result)) {
    char code[16];
    wsprintfA(code, "%08lX", static_cast<unsigned long>(result));
    throw FlashError(std::string("Flash control: ") + what + " failed (0x" + code + ")");
  }
}

// A VARIANT cleared when it goes out of scope.
struct Variant {
  VARIANT value;
  Variant() { VariantInit(&value); }
  ~Variant() { VariantClear(&value); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
};

HRESULT PutProperty(IDispatch* dispatch, DISPID id, VARIANT& value) {
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&value, &named, 1, 1};
  return dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr,
                          nullptr, nullptr);
}

HRESULT GetProperty(IDispatch* dispatch, DISPID id, VARIANT& result) {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  return dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result,
                          nullptr, nullptr);
}

}  // namespace

OleFlashControl::OleFlashControl(HWND parent) : parent_(parent) {
  HRESULT result = CoCreateInstance(kShockwaveFlashClass, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IOleObject, reinterpret_cast<void**>(&object_));
  Check(result, "creating the control");
  site_ = new OleSite(parent);
  result = object_->SetClientSite(site_);
  if (SUCCEEDED(result)) {
    IPersistStreamInit* persist = nullptr;
    if (SUCCEEDED(
            object_->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist)))) {
      result = persist->InitNew();
      persist->Release();
    }
  }
  if (SUCCEEDED(result)) {
    result =
        object_->QueryInterface(kShockwaveFlashInterface, reinterpret_cast<void**>(&dispatch_));
    if (FAILED(result)) {
      result = object_->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch_));
    }
  }
  if (FAILED(result)) {
    Release();
    Check(result, "setting up the control");
  }
}

OleFlashControl::~OleFlashControl() {
  Release();
}

void OleFlashControl::Release() {
  if (inPlace_) {
    inPlace_->InPlaceDeactivate();
    inPlace_->Release();
    inPlace_ = nullptr;
  }
  // A control whose deactivation is a stub may still be the site's active object.
  if (site_) site_->ForgetControl();
  if (dispatch_) {
    dispatch_->Release();
    dispatch_ = nullptr;
  }
  if (object_) {
    object_->Close(OLECLOSE_NOSAVE);
    object_->SetClientSite(nullptr);
    object_->Release();
    object_ = nullptr;
  }
  if (site_) {
    site_->Release();
    site_ = nullptr;
  }
  window_ = nullptr;
}

void OleFlashControl::Embed(int32_t width, int32_t height) {
  if (!object_) throw FlashError("Flash control: released");
  const RECT rect{0, 0, width, height};
  site_->SetRect(rect);
  SetExtent(width, height);
  RECT position = rect;
  Check(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_, 0, parent_, &position),
        "activating the control in place");
  Check(object_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace_)),
        "finding the in-place object");
  site_->SetInPlaceObject(inPlace_);
  Check(inPlace_->GetWindow(&window_), "finding the control's window");
  inPlace_->SetObjectRects(&rect, &rect);
  ShowWindow(window_, SW_SHOW);
  // One left-button press, sent: it goes straight to the control's window procedure and never
  // through the queue, so the player's filter does not see it. The focus does not hang on it.
  SendMessageA(window_, WM_LBUTTONDOWN, 0, MAKELPARAM(0, 0));
  TakeFocus();
}

void OleFlashControl::Resize(int32_t width, int32_t height) {
  if (!inPlace_) return;
  const RECT rect{0, 0, width, height};
  site_->SetRect(rect);
  SetExtent(width, height);
  inPlace_->SetObjectRects(&rect, &rect);
}

// In HIMETRIC (hundredths of a millimetre) at the screen's resolution. A control may keep a
// size of its own; its window fills the player all the same.
void OleFlashControl::SetExtent(int32_t width, int32_t height) {
  HDC screen = GetDC(nullptr);
  int dpiX = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  int dpiY = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  if (dpiX <= 0) dpiX = 96;
  if (dpiY <= 0) dpiY = 96;
  SIZEL size{MulDiv(width, 2540, dpiX), MulDiv(height, 2540, dpiY)};
  object_->SetExtent(DVASPECT_CONTENT, &size);
}

void OleFlashControl::TakeFocus() {
  // A control may hand the focus to its container while it is activated.
  if (!window_ || takingFocus_) return;
  takingFocus_ = true;
  // Not while it runs a loop of its own: the focus may come back before that loop has ended.
  if (!site_->UiActive() && !Modal()) {
    RECT position = site_->Rect();
    // Some controls refuse: the focus given below brings them the keys all the same.
    object_->DoVerb(OLEIVERB_UIACTIVATE, nullptr, site_, 0, parent_, &position);
  }
  if (window_ && GetFocus() == parent_) SetFocus(window_);
  takingFocus_ = false;
}

bool OleFlashControl::PreTranslateMessage(MSG& message) {
  return site_ && site_->TranslateWithActiveObject(message);
}

bool OleFlashControl::Modal() const {
  return site_ && site_->Modal();
}

void OleFlashControl::StartPending() {
  if (!pending_.movie && !pending_.rewind && !pending_.play) return;
  const PendingStart start = std::move(pending_);
  pending_ = {};
  if (start.movie) PutMovie(*start.movie);
  if (start.rewind) CallMethod(L"Rewind");
  if (start.play) CallMethod(L"Play");
}

void OleFlashControl::PutInteger(DISPID id, int32_t value) {
  if (!dispatch_) throw FlashError("Flash control: released");
  Variant argument;
  argument.value.vt = VT_I4;
  argument.value.lVal = value;
  Check(PutProperty(dispatch_, id, argument.value), "writing a property");
}

int32_t OleFlashControl::GetInteger(DISPID id) {
  if (!dispatch_) throw FlashError("Flash control: released");
  Variant result;
  Check(GetProperty(dispatch_, id, result.value), "reading a property");
  Check(VariantChangeType(&result.value, &result.value, 0, VT_I4), "reading a number");
  return result.value.lVal;
}

void OleFlashControl::CallMethod(const wchar_t* name) {
  if (!dispatch_) throw FlashError("Flash control: released");
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  Check(dispatch_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), "finding a method");
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  Check(dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr,
                          nullptr, nullptr),
        "calling a method");
}

void OleFlashControl::SetBackgroundColor(int32_t rgb) {
  PutInteger(kBackgroundColor, rgb);
}
void OleFlashControl::SetQuality(int32_t quality) {
  PutInteger(kQuality, quality);
}
void OleFlashControl::SetAlignMode(int32_t mode) {
  PutInteger(kAlignMode, mode);
}
void OleFlashControl::SetScaleMode(int32_t mode) {
  PutInteger(kScaleMode, mode);
}
int32_t OleFlashControl::FrameNum() {
  if (!dispatch_) throw FlashError("Flash control: released");
  if (Modal()) return lastFrame_;
  StartPending();
  lastFrame_ = GetInteger(kFrameNum);
  return lastFrame_;
}

int32_t OleFlashControl::TotalFrames() {
  if (!dispatch_) throw FlashError("Flash control: released");
  if (Modal()) return lastTotalFrames_;
  StartPending();
  lastTotalFrames_ = GetInteger(kTotalFrames);
  return lastTotalFrames_;
}

void OleFlashControl::Rewind() {
  if (!dispatch_) throw FlashError("Flash control: released");
  if (Modal()) {
    pending_.rewind = true;
    return;
  }
  StartPending();
  CallMethod(L"Rewind");
}

void OleFlashControl::Play() {
  if (!dispatch_) throw FlashError("Flash control: released");
  if (Modal()) {
    pending_.play = true;
    return;
  }
  StartPending();
  CallMethod(L"Play");
}

std::u16string OleFlashControl::GetMovie() {
  if (!dispatch_) throw FlashError("Flash control: released");
  if (Modal()) return movie_;
  StartPending();
  Variant result;
  Check(GetProperty(dispatch_, kMovie, result.value), "reading the movie");
  Check(VariantChangeType(&result.value, &result.value, 0, VT_BSTR), "reading the movie");
  const BSTR text = result.value.bstrVal;
  movie_ = text ? std::u16string(reinterpret_cast<const char16_t*>(text), SysStringLen(text))
                : std::u16string();
  return movie_;
}

void OleFlashControl::SetMovie(const std::u16string& movie) {
  if (!dispatch_) throw FlashError("Flash control: released");
  movie_ = movie;
  if (Modal()) {
    pending_ = PendingStart{movie, false, false};  // a new movie replaces whatever waited
    return;
  }
  pending_ = {};
  PutMovie(movie);
}

void OleFlashControl::PutMovie(const std::u16string& movie) {
  Variant argument;
  argument.value.vt = VT_BSTR;
  argument.value.bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(movie.data()),
                                             static_cast<UINT>(movie.size()));
  if (!argument.value.bstrVal) throw FlashError("Flash control: out of memory");
  Check(PutProperty(dispatch_, kMovie, argument.value), "writing the movie");
}

}  // namespace saver::win32_platform
