// Drawing the settings dialog's windows as its model stands.
#include "platform/win32/base/windows_api.h"

#include <commctrl.h>

#include "platform/win32/dialog/config_window.h"
#include "platform/win32/dialog/flat_panel.h"
#include "platform/win32/dialog/window_text.h"

namespace saver::win32_platform {
namespace {

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
  return text;
}

}  // namespace

void ConfigWindow::Sync() {
  syncing_ = true;
  SetWindowTextA(window_, form_->Window().Caption.c_str());
  for (View& view : views_) SyncView(view);
  SyncHints();
  // The windowless parts (skin, header box, labels) are painted by their windows.
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  syncing_ = false;
}

void ConfigWindow::SyncView(View& view) {
  const TControl& control = *view.control;
  HWND window = view.window;
  if (!window || control.Kind == TControlKind::TabSheet) return;
  ShowWindow(window, control.Visible ? SW_SHOWNA : SW_HIDE);
  EnableWindow(window, control.Enabled);
  if (view.spinButtons) ShowWindow(view.spinButtons, control.Visible ? SW_SHOWNA : SW_HIDE);
  switch (control.Kind) {
    case TControlKind::PageControl:
      SyncPages(view);
      break;
    case TControlKind::ComboBox:
    case TControlKind::ColorPicker:
      if (SendMessageA(window, CB_GETCURSEL, 0, 0) != control.ItemIndex) {
        SendMessageA(window, CB_SETCURSEL, static_cast<WPARAM>(control.ItemIndex), 0);
      }
      InvalidateRect(window, nullptr, FALSE);  // swatches may have changed
      break;
    case TControlKind::RadioButton:
    case TControlKind::CheckBox: {
      const WPARAM state = control.Checked ? BST_CHECKED : BST_UNCHECKED;
      if (static_cast<WPARAM>(SendMessageA(window, BM_GETCHECK, 0, 0)) != state) {
        SendMessageA(window, BM_SETCHECK, state, 0);
      }
      break;
    }
    case TControlKind::SpinEdit:
      if (WindowText(window) != control.Caption) SetWindowTextA(window, control.Caption.c_str());
      break;
    case TControlKind::Memo: {
      const std::string text = JoinLines(control.Items);
      if (WindowText(window) != text) SetWindowTextA(window, text.c_str());
      break;
    }
    case TControlKind::Button:
    case TControlKind::GroupBox:
      if (WindowText(window) != control.Caption) SetWindowTextA(window, control.Caption.c_str());
      break;
    default:
      break;
  }
}

// The page control shows a tab for each sheet whose tab is visible, and the active sheet's
// page (also when its tab is hidden).
void ConfigWindow::SyncPages(View& view) {
  const TControl& pages = *view.control;
  std::vector<std::string> tabs;
  std::vector<const TControl*> sheets;
  for (TControl* control : form_->Controls()) {
    if (control->Kind != TControlKind::TabSheet || control->Parent != pages.Name) continue;
    sheets.push_back(control);
    if (control->TabVisible) tabs.push_back(control->Name);
  }
  if (tabs != shownTabs_) {
    SendMessageA(view.window, TCM_DELETEALLITEMS, 0, 0);
    int index = 0;
    for (const std::string& name : tabs) {
      std::string caption = FindView(name)->control->Caption;
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = caption.data();
      SendMessageA(view.window, TCM_INSERTITEMA, static_cast<WPARAM>(index++),
                   reinterpret_cast<LPARAM>(&item));
    }
    shownTabs_ = tabs;
  }
  int selected = -1;
  for (size_t i = 0; i < tabs.size(); ++i) {
    if (tabs[i] == pages.ActivePage) selected = static_cast<int>(i);
  }
  SendMessageA(view.window, TCM_SETCURSEL, static_cast<WPARAM>(selected), 0);
  // Without tabs the page takes the room of the tab row too.
  const int top = tabs.empty() ? 4 : 24;
  for (const TControl* sheet : sheets) {
    HWND page = panels_[sheet->Name]->Window();
    SetWindowPos(
        page, HWND_TOP, 4, top, pages.Width - 8, pages.Height - top - 4,
        SWP_NOACTIVATE | (sheet->Name == pages.ActivePage ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    for (View& child : views_) {
      if (child.window && child.control->Parent == sheet->Name && child.control->AlignClient) {
        SetWindowPos(child.window, nullptr, 0, 0, pages.Width - 8, pages.Height - top - 4,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      }
    }
  }
}

// A hint for every control that shows one; labels have no window, so their hint covers their
// rectangle on the window they lie on.
void ConfigWindow::SyncHints() {
  if (!hints_) return;
  while (SendMessageA(hints_, TTM_GETTOOLCOUNT, 0, 0) > 0) {
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    if (!SendMessageA(hints_, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&tool))) break;
    SendMessageA(hints_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  }
  HDC dc = GetDC(window_);
  UINT id = 1;
  for (View& view : views_) {
    const TControl& control = *view.control;
    if (!control.ShowHint || control.Hint.empty() || !control.Visible) continue;
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.lpszText = const_cast<char*>(control.Hint.c_str());
    if (view.window) {
      tool.uFlags |= TTF_IDISHWND;
      tool.hwnd = window_;
      tool.uId = reinterpret_cast<UINT_PTR>(view.window);
    } else {
      tool.hwnd = control.Parent.empty() ? window_ : panels_[control.Parent]->Window();
      tool.uId = id++;
      tool.rect = LabelRect(dc, fonts_, control);
    }
    SendMessageA(hints_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  }
  ReleaseDC(window_, dc);
  SendMessageA(hints_, TTM_SETDELAYTIME, TTDT_INITIAL, hintPause_);
}

}  // namespace saver::win32_platform
