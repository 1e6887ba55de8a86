#pragma once

#include <ole2.h>
#include "platform/win32/base/windows_api.h"

namespace saver::win32_platform {

// The container side of one hosted OLE control: client site, in-place site and frame, and the
// ambient properties a control asks its container for. The control lives in the window given
// and fills the rectangle the site is told. The site keeps what the control tells it: whether
// it is UI-active, its active object (for its accelerators), and how deep it is in modal
// states of its own.
class OleSite final : public IOleClientSite,
                      public IOleInPlaceSite,
                      public IOleInPlaceFrame,
                      public IDispatch {
 public:
  explicit OleSite(HWND window);

  void SetRect(const RECT& rect) { rect_ = rect; }
  const RECT& Rect() const { return rect_; }

  // The control's in-place object once it is active (not held: the control's owner clears it
  // before releasing the control), so that a new place the control asks for reaches it.
  void SetInPlaceObject(IOleInPlaceObject* object) { inPlace_ = object; }
  // Lets go of everything of the control's that the site holds, before the control goes.
  void ForgetControl();

  bool UiActive() const { return uiActive_; }
  // True between EnableModeless(FALSE) and the matching EnableModeless(TRUE): the control runs
  // a loop of its own (a menu, a prompt) and must be left alone.
  bool Modal() const { return modalDepth_ > 0; }
  // Offers a key message to the control's active object first; true when it took the message.
  bool TranslateWithActiveObject(MSG& message);

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;

  // IOleClientSite
  STDMETHODIMP SaveObject() override;
  STDMETHODIMP GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
  STDMETHODIMP GetContainer(IOleContainer** container) override;
  STDMETHODIMP ShowObject() override;
  STDMETHODIMP OnShowWindow(BOOL show) override;
  STDMETHODIMP RequestNewObjectLayout() override;

  // IOleWindow (of both the in-place site and the frame)
  STDMETHODIMP GetWindow(HWND* window) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL enter) override;

  // IOleInPlaceSite
  STDMETHODIMP CanInPlaceActivate() override;
  STDMETHODIMP OnInPlaceActivate() override;
  STDMETHODIMP OnUIActivate() override;
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                RECT* position, RECT* clip, OLEINPLACEFRAMEINFO* info) override;
  STDMETHODIMP Scroll(SIZE extent) override;
  STDMETHODIMP OnUIDeactivate(BOOL undoable) override;
  STDMETHODIMP OnInPlaceDeactivate() override;
  STDMETHODIMP DiscardUndoState() override;
  STDMETHODIMP DeactivateAndUndo() override;
  STDMETHODIMP OnPosRectChange(const RECT* position) override;

  // IOleInPlaceUIWindow and IOleInPlaceFrame: no menus, tools or status line.
  STDMETHODIMP GetBorder(RECT* border) override;
  STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS widths) override;
  STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS widths) override;
  STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR name) override;
  STDMETHODIMP InsertMenus(HMENU shared, OLEMENUGROUPWIDTHS* widths) override;
  STDMETHODIMP SetMenu(HMENU shared, HOLEMENU descriptor, HWND activeObject) override;
  STDMETHODIMP RemoveMenus(HMENU shared) override;
  STDMETHODIMP SetStatusText(LPCOLESTR text) override;
  STDMETHODIMP EnableModeless(BOOL enable) override;
  STDMETHODIMP TranslateAccelerator(MSG* message, WORD id) override;

  // IDispatch: the ambient properties.
  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                             DISPID* ids) override;
  STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                      VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

 private:
  ~OleSite();

  LONG references_ = 1;
  HWND window_;
  RECT rect_{};
  IOleInPlaceObject* inPlace_ = nullptr;
  IOleInPlaceActiveObject* activeObject_ = nullptr;
  bool uiActive_ = false;
  int modalDepth_ = 0;
};

}  // namespace saver::win32_platform
