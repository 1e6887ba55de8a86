// Building the settings dialog's windows from its model.
#include "platform/win32/base/windows_api.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>

#include "platform/win32/dialog/config_window.h"
#include "platform/win32/dialog/flat_panel.h"

namespace saver::win32_platform {
namespace {

constexpr int kFirstId = 1000;
constexpr int kTabHeight = 20;  // the tab row; a page lies 4 pixels inside the frame below it
constexpr int kPageInset = 4;
constexpr int kSpinButtonWidth = 15;

bool IsWindowless(TControlKind kind) {
  return kind == TControlKind::Picture || kind == TControlKind::Shape ||
         kind == TControlKind::Label;
}

RECT Place(const TControl& control) {
  return RECT{control.Left, control.Top, control.Left + control.Width,
              control.Top + control.Height};
}

}  // namespace

std::vector<const TControl*> ConfigWindow::LabelsOn(const std::string& parent) {
  std::vector<const TControl*> labels;
  for (TControl* control : form_->Controls()) {
    if (control->Kind == TControlKind::Label && control->Parent == parent)
      labels.push_back(control);
  }
  return labels;
}

void ConfigWindow::Build() {
  const std::vector<TControl*> controls = form_->Controls();
  views_.reserve(controls.size());
  for (TControl* control : controls) {
    View view;
    view.control = control;
    view.id = kFirstId + static_cast<int>(views_.size());
    views_.push_back(view);
  }
  // Siblings are made in their tab order: it is the order in which Tab visits them.
  std::vector<View*> order;
  for (View& view : views_) order.push_back(&view);
  std::stable_sort(order.begin(), order.end(), [](const View* a, const View* b) {
    const int32_t left = a->control->TabOrder < 0 ? INT32_MAX : a->control->TabOrder;
    const int32_t right = b->control->TabOrder < 0 ? INT32_MAX : b->control->TabOrder;
    return left < right;
  });
  // Parents come before their children; a child waits for its parent's window.
  for (int pass = 0; pass < 4; ++pass) {
    for (View* view : order) {
      if (view->window || IsWindowless(view->control->Kind)) continue;
      if (ContainerOf(*view->control, nullptr)) CreateControl(*view);
    }
  }
}

HWND ConfigWindow::ContainerOf(const TControl& control, RECT* place) {
  if (place) *place = Place(control);
  if (control.Parent.empty()) return window_;
  const auto panel = panels_.find(control.Parent);
  if (panel != panels_.end()) return panel->second->Window();
  View* parent = FindView(control.Parent);
  if (!parent || !parent->window) return nullptr;
  if (parent->control->Kind == TControlKind::PageControl && place) {
    *place = RECT{kPageInset, kTabHeight + kPageInset, parent->control->Width - kPageInset,
                  parent->control->Height - kPageInset};
  }
  return parent->window;
}

void ConfigWindow::CreatePanel(TControl& control) {
  RECT place;
  HWND parent = ContainerOf(control, &place);
  panels_[control.Name] =
      std::make_unique<FlatPanel>(parent, window_, control, place, fonts_, LabelsOn(control.Name));
}

void ConfigWindow::CreateControl(View& view) {
  TControl& control = *view.control;
  if (control.Kind == TControlKind::GroupBox || control.Kind == TControlKind::TabSheet) {
    CreatePanel(control);
    view.window = panels_[control.Name]->Window();
    return;
  }
  RECT place;
  HWND parent = ContainerOf(control, &place);
  const char* windowClass = "BUTTON";
  DWORD style = WS_CHILD | WS_VISIBLE;
  if (control.TabOrder >= 0) style |= WS_TABSTOP;
  DWORD extended = 0;
  int height = place.bottom - place.top;
  int width = place.right - place.left;
  switch (control.Kind) {
    case TControlKind::PageControl:
      windowClass = WC_TABCONTROLA;
      style |= WS_CLIPCHILDREN | TCS_FOCUSONBUTTONDOWN;
      extended = WS_EX_CONTROLPARENT;
      break;
    case TControlKind::Button:
      style |= control.IsDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
      break;
    case TControlKind::CheckBox:
      style |= BS_AUTOCHECKBOX | BS_FLAT;
      break;
    case TControlKind::RadioButton:
      style |= BS_AUTORADIOBUTTON | BS_FLAT;
      break;
    case TControlKind::ComboBox:
      windowClass = "COMBOBOX";
      style |= CBS_DROPDOWNLIST | WS_VSCROLL;
      height = 200;  // with its list
      break;
    case TControlKind::ColorPicker:
      windowClass = "COMBOBOX";
      style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL;
      height = 300;
      break;
    case TControlKind::SpinEdit:
      windowClass = "EDIT";
      style |= ES_AUTOHSCROLL | WS_BORDER;
      width -= kSpinButtonWidth;
      break;
    case TControlKind::Memo:
      windowClass = "EDIT";
      style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
      if (control.ReadOnly) style |= ES_READONLY;
      break;
    default:
      return;
  }
  view.window =
      CreateWindowExA(extended, windowClass, control.Caption.c_str(), style, place.left, place.top,
                      width, height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(view.id)),
                      GetModuleHandleA(nullptr), nullptr);
  SendMessageA(view.window, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.Get(control.Font)), FALSE);
  if (control.Kind == TControlKind::CheckBox || control.Kind == TControlKind::RadioButton) {
    // Themed buttons ignore BS_FLAT: these are drawn the classic, flat way.
    SetWindowTheme(view.window, L"", L"");
  }
  if (control.Kind == TControlKind::ComboBox || control.Kind == TControlKind::ColorPicker) {
    for (const std::string& item : control.Items) {
      SendMessageA(view.window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
  }
  if (control.Kind == TControlKind::ColorPicker) {
    SendMessageA(view.window, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height > 0 ? 16 : 16);
    SendMessageA(view.window, CB_SETITEMHEIGHT, 0, 14);
  }
  if (control.Kind == TControlKind::PageControl) {
    SendMessageA(view.window, TCM_SETITEMSIZE, 0, MAKELPARAM(0, kTabHeight));
  }
  if (control.Kind == TControlKind::SpinEdit) {
    view.spinButtons =
        CreateWindowExA(0, UPDOWN_CLASSA, nullptr, WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS,
                        place.left + width, place.top, kSpinButtonWidth, place.bottom - place.top,
                        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(view.id + 500)),
                        GetModuleHandleA(nullptr), nullptr);
    SendMessageA(view.spinButtons, UDM_SETRANGE32, static_cast<WPARAM>(control.MinValue),
                 static_cast<LPARAM>(control.MaxValue));
  }
}

ConfigWindow::View* ConfigWindow::FindView(int id) {
  for (View& view : views_) {
    if (view.id == id || (view.spinButtons && view.id + 500 == id)) return &view;
  }
  return nullptr;
}

ConfigWindow::View* ConfigWindow::FindView(const std::string& name) {
  for (View& view : views_) {
    if (view.control->Name == name) return &view;
  }
  return nullptr;
}

}  // namespace saver::win32_platform
