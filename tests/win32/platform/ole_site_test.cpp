#include "platform/win32/flash/ole_site.h"

#include <gtest/gtest.h>

namespace saver::win32_platform {
namespace {

// The control's side, as far as the site calls it: its in-place object takes the rectangles
// it is given, its active object takes the keys it is told to.
class FakeInPlace final : public IOleInPlaceObject, public IOleInPlaceActiveObject {
 public:
  RECT position{};
  RECT clip{};
  int keysOffered = 0;
  HRESULT answer = S_FALSE;
  LONG references = 1;

  STDMETHODIMP QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
  STDMETHODIMP_(ULONG) Release() override { return --references; }
  STDMETHODIMP GetWindow(HWND*) override { return E_NOTIMPL; }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP InPlaceDeactivate() override { return S_OK; }
  STDMETHODIMP UIDeactivate() override { return S_OK; }
  STDMETHODIMP SetObjectRects(LPCRECT newPosition, LPCRECT newClip) override {
    position = *newPosition;
    clip = *newClip;
    return S_OK;
  }
  STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }
  STDMETHODIMP TranslateAccelerator(MSG*) override {
    ++keysOffered;
    return answer;
  }
  STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
  STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
  STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
  STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
};

// A site in a hidden 200 x 100 window.
class OleSiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
    site_ = new OleSite(window_);
  }
  void TearDown() override {
    site_->Release();
    DestroyWindow(window_);
  }

  HWND window_ = nullptr;
  OleSite* site_ = nullptr;
};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(OleSiteTest, AnswersAControlThatWantsNoBorderSpace) {
  EXPECT_EQ(site_->SetBorderSpace(nullptr), S_OK);
  const BORDERWIDTHS none{0, 0, 0, 0};
  EXPECT_EQ(site_->SetBorderSpace(&none), S_OK);
  const BORDERWIDTHS toolbar{0, 20, 0, 0};
  EXPECT_EQ(site_->SetBorderSpace(&toolbar), OLE_E_INVALIDRECT);
}

TEST_F(OleSiteTest, KnowsNoNames) {
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"BackColor")};
  DISPID id = 7;
  EXPECT_EQ(site_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);
}

TEST_F(OleSiteTest, GivesTheControlThePlaceItAsksForClippedToTheWindow) {
  FakeInPlace control;
  site_->SetInPlaceObject(&control);
  const RECT asked{-10, 20, 300, 80};
  EXPECT_EQ(site_->OnPosRectChange(&asked), S_OK);
  EXPECT_TRUE(SameRect(control.position, asked));
  EXPECT_TRUE(SameRect(control.clip, RECT{0, 20, 200, 80}));
  EXPECT_TRUE(SameRect(site_->Rect(), asked));
  site_->ForgetControl();
}

TEST_F(OleSiteTest, CountsModalStatesOfTheControl) {
  EXPECT_FALSE(site_->Modal());
  site_->EnableModeless(FALSE);
  site_->EnableModeless(FALSE);
  site_->EnableModeless(TRUE);
  EXPECT_TRUE(site_->Modal());
  site_->EnableModeless(TRUE);
  EXPECT_FALSE(site_->Modal());
  site_->EnableModeless(TRUE);  // one too many is no credit for the next modal state
  site_->EnableModeless(FALSE);
  EXPECT_TRUE(site_->Modal());
}

TEST_F(OleSiteTest, OffersKeysToTheActiveObjectAndHoldsItUntilTold) {
  FakeInPlace control;
  site_->SetActiveObject(&control, L"control");
  EXPECT_EQ(control.references, 2);
  MSG key{window_, WM_KEYDOWN, VK_TAB, 0, 0, {}};
  MSG click{window_, WM_LBUTTONDOWN, 0, 0, 0, {}};
  EXPECT_FALSE(site_->TranslateWithActiveObject(key));
  control.answer = S_OK;
  EXPECT_TRUE(site_->TranslateWithActiveObject(key));
  EXPECT_FALSE(site_->TranslateWithActiveObject(click));
  EXPECT_EQ(control.keysOffered, 2);

  site_->EnableModeless(FALSE);  // a control in a loop of its own is left alone
  EXPECT_FALSE(site_->TranslateWithActiveObject(key));
  EXPECT_EQ(control.keysOffered, 2);

  site_->SetActiveObject(nullptr, nullptr);
  EXPECT_EQ(control.references, 1);
  site_->SetActiveObject(&control, L"control");
  site_->ForgetControl();  // a control gone without saying so
  EXPECT_EQ(control.references, 1);
  EXPECT_FALSE(site_->Modal());
}

}  // namespace
}  // namespace saver::win32_platform
