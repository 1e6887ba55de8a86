#pragma once

#include <ole2.h>
#include <windows.h>

#include <string>

#include "swf_summary.h"

namespace fake_flash {

// A stand-in for the Shockwave Flash control, for the tests under Wine only: an in-place OLE
// control whose window shows the movie's background color, whose FrameNum follows the clock
// at the movie's frame rate (looping, or holding on the frame that stops the movie), -1 for a
// movie that is missing or no uncompressed SWF. Every property write, method call, mouse
// press, key and focus on its window, UI activation, extent and accelerator offered is
// logged, one line each, to the file FAKE_FLASH_LOG names.
//
// FAKE_FLASH_MODE holds words that change it: "refuse" (in-place activation fails),
// "refuse-ui" (UI activation fails), "stub-deactivate" (InPlaceDeactivate does nothing).
// FAKE_FLASH_MODAL="DELAY DURATION" (milliseconds): that long after activation the control runs
// a modal prompt of its own for that long, between EnableModeless(FALSE) and (TRUE), as a
// "script is running slowly" prompt would; every call into it meanwhile is logged.
class FakeFlashControl final : public IOleObject,
                               public IOleInPlaceObject,
                               public IOleInPlaceActiveObject,
                               public IDispatch {
 public:
  FakeFlashControl();

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;

  // IOleObject
  STDMETHODIMP SetClientSite(IOleClientSite* site) override;
  STDMETHODIMP GetClientSite(IOleClientSite** site) override;
  STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  STDMETHODIMP Close(DWORD) override;
  STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
  STDMETHODIMP DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent,
                      LPCRECT rect) override;
  STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
  STDMETHODIMP Update() override { return S_OK; }
  STDMETHODIMP IsUpToDate() override { return S_OK; }
  STDMETHODIMP GetUserClassID(CLSID* id) override;
  STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
  STDMETHODIMP SetExtent(DWORD aspect, SIZEL* size) override;
  STDMETHODIMP GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
  STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
  STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override;
  STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

  // IOleWindow, IOleInPlaceObject
  STDMETHODIMP GetWindow(HWND* window) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP InPlaceDeactivate() override;
  STDMETHODIMP UIDeactivate() override;
  STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT clip) override;
  STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }

  // IOleInPlaceActiveObject: takes Tab as its accelerator, offers every other key on.
  STDMETHODIMP TranslateAccelerator(MSG* message) override;
  STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
  STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
  STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
  STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

  // IDispatch (also as IShockwaveFlash)
  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO*, UINT*) override;

  void Paint(HWND window);
  void Tick();
  void Log(const std::string& line);

 private:
  ~FakeFlashControl();
  HRESULT Put(DISPID id, const VARIANT& value);
  HRESULT Get(DISPID id, VARIANT* result);
  void Load(const std::wstring& movie);
  int32_t CurrentFrame() const;
  bool Mode(const char* word) const;
  HRESULT ActivateInPlace(IOleClientSite* site, HWND parent, LPCRECT rect);
  HRESULT ActivateUi();
  void RunModalPrompt();

  LONG references_ = 1;
  IOleClientSite* site_ = nullptr;
  IOleInPlaceSite* inPlaceSite_ = nullptr;
  IOleInPlaceFrame* frame_ = nullptr;
  HWND window_ = nullptr;
  bool uiActive_ = false;
  std::string mode_;
  ULONGLONG activatedAt_ = 0;
  ULONGLONG modalDelay_ = 0;
  ULONGLONG modalDuration_ = 0;  // 0: never modal
  bool modal_ = false;
  std::wstring movie_;
  std::optional<SwfSummary> loaded_;
  ULONGLONG started_ = 0;
  int32_t background_ = 0;
  int32_t quality_ = 1;
  int32_t scaleMode_ = 0;
  int32_t alignMode_ = 0;
};

}  // namespace fake_flash
