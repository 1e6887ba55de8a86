#include "platform/win32/flash/ole_site.h"

#include <olectl.h>

namespace saver::win32_platform {

OleSite::OleSite(HWND window) : window_(window) {
  GetClientRect(window, &rect_);
}

OleSite::~OleSite() {
  ForgetControl();
}

void OleSite::ForgetControl() {
  inPlace_ = nullptr;
  if (activeObject_) activeObject_->Release();
  activeObject_ = nullptr;
  uiActive_ = false;
  modalDepth_ = 0;
}

bool OleSite::TranslateWithActiveObject(MSG& message) {
  if (!activeObject_ || modalDepth_ > 0) return false;
  if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
  IOleInPlaceActiveObject* object = activeObject_;
  object->AddRef();  // the control may let go of it while it handles the key
  const bool taken = object->TranslateAccelerator(&message) == S_OK;
  object->Release();
  return taken;
}

STDMETHODIMP OleSite::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid == IID_IUnknown || iid == IID_IOleClientSite) {
    *object = static_cast<IOleClientSite*>(this);
  } else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite) {
    *object = static_cast<IOleInPlaceSite*>(this);
  } else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame) {
    *object = static_cast<IOleInPlaceFrame*>(this);
  } else if (iid == IID_IDispatch) {
    *object = static_cast<IDispatch*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) OleSite::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&references_));
}

STDMETHODIMP_(ULONG) OleSite::Release() {
  const LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

STDMETHODIMP OleSite::SaveObject() {
  return E_NOTIMPL;
}
STDMETHODIMP OleSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  if (moniker) *moniker = nullptr;
  return E_NOTIMPL;
}
STDMETHODIMP OleSite::GetContainer(IOleContainer** container) {
  if (container) *container = nullptr;
  return E_NOINTERFACE;
}
STDMETHODIMP OleSite::ShowObject() {
  return S_OK;
}
STDMETHODIMP OleSite::OnShowWindow(BOOL) {
  return S_OK;
}
STDMETHODIMP OleSite::RequestNewObjectLayout() {
  return E_NOTIMPL;
}

STDMETHODIMP OleSite::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = window_;
  return S_OK;
}
STDMETHODIMP OleSite::ContextSensitiveHelp(BOOL) {
  return E_NOTIMPL;
}

STDMETHODIMP OleSite::CanInPlaceActivate() {
  return S_OK;
}
STDMETHODIMP OleSite::OnInPlaceActivate() {
  return S_OK;
}
STDMETHODIMP OleSite::OnUIActivate() {
  uiActive_ = true;
  return S_OK;
}

STDMETHODIMP OleSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                       RECT* position, RECT* clip, OLEINPLACEFRAMEINFO* info) {
  if (!frame || !document || !position || !clip || !info) return E_POINTER;
  *frame = static_cast<IOleInPlaceFrame*>(this);
  AddRef();
  *document = nullptr;
  *position = rect_;
  *clip = rect_;
  info->cb = sizeof(OLEINPLACEFRAMEINFO);
  info->fMDIApp = FALSE;
  info->hwndFrame = window_;
  info->haccel = nullptr;
  info->cAccelEntries = 0;
  return S_OK;
}

STDMETHODIMP OleSite::Scroll(SIZE) {
  return E_NOTIMPL;
}
STDMETHODIMP OleSite::OnUIDeactivate(BOOL) {
  uiActive_ = false;
  return S_OK;
}
STDMETHODIMP OleSite::OnInPlaceDeactivate() {
  return S_OK;
}
STDMETHODIMP OleSite::DiscardUndoState() {
  return S_OK;
}
STDMETHODIMP OleSite::DeactivateAndUndo() {
  return S_OK;
}
// The control may take the place it asks for, but nothing of it outside the player shows.
STDMETHODIMP OleSite::OnPosRectChange(const RECT* position) {
  if (!position) return E_POINTER;
  rect_ = *position;
  RECT client{};
  GetClientRect(window_, &client);
  RECT clip{};
  IntersectRect(&clip, position, &client);
  return inPlace_ ? inPlace_->SetObjectRects(position, &clip) : S_OK;
}

STDMETHODIMP OleSite::GetBorder(RECT*) {
  return INPLACE_E_NOTOOLSPACE;
}
STDMETHODIMP OleSite::RequestBorderSpace(LPCBORDERWIDTHS) {
  return INPLACE_E_NOTOOLSPACE;
}
// No tools: a control that wants no border space is answered yes.
STDMETHODIMP OleSite::SetBorderSpace(LPCBORDERWIDTHS widths) {
  if (!widths) return S_OK;
  const bool none = !widths->left && !widths->top && !widths->right && !widths->bottom;
  return none ? S_OK : OLE_E_INVALIDRECT;
}
STDMETHODIMP OleSite::SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR) {
  if (object) object->AddRef();
  if (activeObject_) activeObject_->Release();
  activeObject_ = object;
  return S_OK;
}
STDMETHODIMP OleSite::InsertMenus(HMENU, OLEMENUGROUPWIDTHS*) {
  return E_NOTIMPL;
}
STDMETHODIMP OleSite::SetMenu(HMENU, HOLEMENU, HWND) {
  return S_OK;
}
STDMETHODIMP OleSite::RemoveMenus(HMENU) {
  return E_NOTIMPL;
}
STDMETHODIMP OleSite::SetStatusText(LPCOLESTR) {
  return S_OK;
}
// Counted, since a control may nest its loops.
STDMETHODIMP OleSite::EnableModeless(BOOL enable) {
  if (!enable) {
    ++modalDepth_;
  } else if (modalDepth_ > 0) {
    --modalDepth_;
  }
  return S_OK;
}
STDMETHODIMP OleSite::TranslateAccelerator(MSG*, WORD) {
  return S_FALSE;
}

STDMETHODIMP OleSite::GetTypeInfoCount(UINT* count) {
  if (count) *count = 0;
  return S_OK;
}
STDMETHODIMP OleSite::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}
// The ambient properties go by their fixed dispatch identifiers; no name is known.
STDMETHODIMP OleSite::GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids) {
  if (ids) {
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  }
  return DISP_E_UNKNOWNNAME;
}

// The ambient properties: the control runs in user mode, without hatching or handles, on a
// black background.
STDMETHODIMP OleSite::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result,
                             EXCEPINFO*, UINT*) {
  if (!(flags & DISPATCH_PROPERTYGET) || !result) return DISP_E_MEMBERNOTFOUND;
  VariantInit(result);
  switch (id) {
    case DISPID_AMBIENT_USERMODE:
      result->vt = VT_BOOL;
      result->boolVal = VARIANT_TRUE;
      return S_OK;
    case DISPID_AMBIENT_UIDEAD:
    case DISPID_AMBIENT_SHOWHATCHING:
    case DISPID_AMBIENT_SHOWGRABHANDLES:
    case DISPID_AMBIENT_DISPLAYASDEFAULT:
    case DISPID_AMBIENT_MESSAGEREFLECT:
    case DISPID_AMBIENT_SUPPORTSMNEMONICS:
      result->vt = VT_BOOL;
      result->boolVal = VARIANT_FALSE;
      return S_OK;
    case DISPID_AMBIENT_BACKCOLOR:
      result->vt = VT_I4;
      result->lVal = 0;  // black, as the player window
      return S_OK;
    case DISPID_AMBIENT_LOCALEID:
      result->vt = VT_I4;
      result->lVal = static_cast<LONG>(GetUserDefaultLCID());
      return S_OK;
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

}  // namespace saver::win32_platform
