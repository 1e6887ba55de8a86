/*
 * Draws the settings dialog's model on GTK and keeps the two in step. Build makes one View per
 * model control, in the model's order, and puts each widget at the control's Left and Top inside
 * the GtkFixed that containers_ maps its Parent name to, so a container must come before its
 * children. Every widget signal goes through Report, which calls the model and then Sync; Sync
 * rewrites every widget from the model while syncing_ keeps the signals this raises from being
 * reported. Run creates the model, builds and shows the window, then runs a main loop that Close
 * quits.
 */
#include "platform/linux/dialog/config_window.h"

#include <algorithm>
#include <utility>

#include "platform/linux/base/text_encoding.h"
#include "platform/linux/dialog/color_picker.h"
#include "platform/linux/dialog/flat_group_box.h"
#include "platform/linux/dialog/flat_theme.h"
#include "platform/linux/dialog/form_label.h"
#include "platform/linux/dialog/form_text.h"
#include "platform/linux/dialog/hatch_box.h"
#include "platform/linux/dialog/page_control.h"
#include "platform/linux/dialog/skin_area.h"
#include "platform/linux/dialog/spin_field.h"
#include "skin/skin_picture.h"

namespace saver::linux_platform {

struct ConfigWindow::View {
  ConfigWindow* owner = nullptr;
  TControl* control = nullptr;
  GtkWidget* widget = nullptr;     // placed in its parent's GtkFixed
  GtkWidget* container = nullptr;  // that GtkFixed
  std::unique_ptr<SkinArea> skin;
  std::unique_ptr<FormLabel> label;
  std::unique_ptr<PageControl> pages;
  std::unique_ptr<FlatGroupBox> group;
  std::unique_ptr<ColorPicker> colors;
  std::unique_ptr<SpinField> spin;
  GtkTextBuffer* memo = nullptr;
  GtkWidget* focusTarget = nullptr;  // the widget inside that takes the focus
  int pageIndex = -1;                // a tab sheet's place in its page control
};

namespace {

// Puts newlines between the lines and none at the end: {"a","b"} gives "a\nb", and no lines give
// an empty text.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;
}

// Enter on the main keyboard, on the keypad and the ISO layout key.
bool IsEnterKey(guint keyval) {
  return keyval == GDK_KEY_Return || keyval == GDK_KEY_KP_Enter || keyval == GDK_KEY_ISO_Enter;
}

}  // namespace

ConfigWindow::ConfigWindow() = default;

ConfigWindow::~ConfigWindow() {
  closed_ = true;  // signals of widgets going away reach the model no more
  // The window is destroyed while every View still exists, so the handlers of dying widgets still
  // find their View; the Views and the helper objects they own are freed only after that.
  if (window_) gtk_widget_destroy(window_);
  views_.clear();
  if (loop_) g_main_loop_unref(loop_);
}

template <typename Action>
void ConfigWindow::Report(Action action) {
  // syncing_ stops the signals that Sync's own widget updates raise from going back to the model
  // as user actions, and closed_ drops anything after Close or during destruction. Every control
  // is redrawn after each model call, since one action can change any control.
  if (syncing_ || closed_) return;
  action();
  Sync();
}

void ConfigWindow::Build() {
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  UseFlatTheme(window_);
  gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
  gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
  const TFormWindow form = form_->Window();
  gtk_widget_set_size_request(window_, form.ClientWidth, form.ClientHeight);
  gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
  gtk_window_set_title(GTK_WINDOW(window_), ToValidUtf8(form.Caption).c_str());
  g_signal_connect(window_, "key-press-event", G_CALLBACK(OnKeyPress), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);
  fixed_ = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(window_), fixed_);
  gtk_widget_show(fixed_);
  // Controls with an empty Parent go straight onto the window's top GtkFixed.
  containers_[""] = fixed_;
  for (TControl* control : form_->Controls()) {
    // Each View lives on the heap, so the View pointers handed to signal handlers stay valid while
    // views_ grows.
    auto view = std::make_unique<View>();
    view->control = control;
    view->owner = this;
    views_.push_back(std::move(view));
    Create(*views_.back());
  }
  SetFocusChains();
}

// Linear search by model name; the first match wins, and nullptr comes back when there is none.
ConfigWindow::View* ConfigWindow::Find(const std::string& name) {
  for (auto& view : views_) {
    if (view->control->Name == name) return view.get();
  }
  return nullptr;
}

void ConfigWindow::Create(View& view) {
  const TControl& control = *view.control;
  if (control.Kind == TControlKind::TabSheet) {
    // A page of its page control, which made it already.
    View* owner = Find(control.Parent);
    // Without a page control as parent the sheet stays without a widget, and later passes skip it.
    if (!owner || !owner->pages) return;
    // The index counts earlier tab sheets of the same parent in views_, which follows the model's
    // order just as CreatePageControl's list does: the third sheet gets page 2.
    int index = 0;
    for (auto& other : views_) {
      if (other.get() == &view) break;
      if (other->control->Kind == TControlKind::TabSheet &&
          other->control->Parent == control.Parent)
        ++index;
    }
    view.pageIndex = index;
    view.widget = owner->pages->Page(index);
    containers_[control.Name] = view.widget;
    return;
  }
  const auto parent = containers_.find(control.Parent);
  // An unknown parent leaves widget null, so SyncView and SetFocusChains pass the control by.
  if (parent == containers_.end()) return;
  view.container = parent->second;
  view.widget = CreateWidget(view);
  if (!view.widget) return;
  // Shows the widget with everything inside it now, then marks it so a show_all on an ancestor
  // does not show it again; from then on SyncView sets its visibility from the model.
  gtk_widget_show_all(view.widget);
  gtk_widget_set_no_show_all(view.widget, TRUE);
  gtk_fixed_put(GTK_FIXED(view.container), view.widget, control.Left, control.Top);
}

GtkWidget* ConfigWindow::CreateWidget(View& view) {
  TControl& control = *view.control;
  switch (control.Kind) {
    case TControlKind::Picture: {
      TSkinPicture picture = SkinPicture();
      SkinArea::Mouse mouse;
      // The skin picture's mouse events go to the model; the button number is not passed on, nor
      // are the coordinates of the release.
      mouse.down = [this](int, int x, int y) { Report([&] { form_->Image1MouseDown(x, y); }); };
      mouse.move = [this](int x, int y) { Report([&] { form_->Image1MouseMove(x, y); }); };
      mouse.up = [this](int, int, int) { Report([&] { form_->Image1MouseUp(); }); };
      view.skin = std::make_unique<SkinArea>(picture.Width, picture.Height, std::move(picture.Rgb),
                                             std::move(mouse));
      return view.skin->Widget();
    }
    case TControlKind::Shape:
      return NewHatchBox(control.Width, control.Height, ColorToRgba(control.BorderColor),
                         ColorToRgba(control.Color));
    case TControlKind::Label: {
      view.label = std::make_unique<FormLabel>();
      view.label->OnClick([this, &control] { Report([&] { form_->Click(control); }); });
      return view.label->Widget();
    }
    case TControlKind::PageControl:
      return CreatePageControl(view);
    case TControlKind::Button: {
      GtkWidget* button = gtk_button_new_with_mnemonic(TextOf(control).mnemonic.c_str());
      gtk_style_context_add_class(gtk_widget_get_style_context(button), "push");
      if (control.IsDefault) {
        gtk_style_context_add_class(gtk_widget_get_style_context(button), "default");
      }
      gtk_widget_set_size_request(button, control.Width, control.Height);
      // The unary + turns the capture-less lambda into a plain function for G_CALLBACK; the
      // swapped connection hands it the View as its first argument.
      g_signal_connect_swapped(button, "clicked", G_CALLBACK(+[](gpointer data) {
                                 auto* v = static_cast<View*>(data);
                                 v->owner->Report([&] { v->owner->form_->Click(*v->control); });
                               }),
                               &view);
      return button;
    }
    case TControlKind::GroupBox:
      view.group =
          std::make_unique<FlatGroupBox>(TextOf(control).caption, control.Width, control.Height);
      // The group box becomes the container for the controls that name it as Parent.
      containers_[control.Name] = view.group->Widget();
      return view.group->Widget();
    case TControlKind::ComboBox: {
      GtkWidget* combo = gtk_combo_box_text_new();
      for (const std::string& item : TextOf(control).items) {
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(combo), item.c_str());
      }
      gtk_widget_set_size_request(combo, control.Width, control.Height);
      g_signal_connect(
          combo, "changed", G_CALLBACK(+[](GtkComboBox* box, gpointer data) {
            auto* v = static_cast<View*>(data);
            // May be -1 when no entry is active; it is passed on as it is.
            const int index = gtk_combo_box_get_active(box);
            v->owner->Report([&] { v->owner->form_->ItemSelected(*v->control, index); });
          }),
          &view);
      return combo;
    }
    case TControlKind::ColorPicker:
      view.colors = std::make_unique<ColorPicker>(
          [this, &control](int index) { Report([&] { form_->ItemSelected(control, index); }); });
      gtk_widget_set_size_request(view.colors->Widget(), control.Width, control.Height);
      return view.colors->Widget();
    case TControlKind::RadioButton:
    case TControlKind::CheckBox:
      return CreateToggle(view);
    case TControlKind::SpinEdit: {
      SpinField::Events events;
      events.step = [this, &control](int delta) {
        Report([&] { form_->SpinStep(control, delta); });
      };
      events.edited = [this, &control](const std::string& text) {
        Report([&] { form_->SpinTextChanged(control, text); });
      };
      view.spin = std::make_unique<SpinField>(control.Width, control.Height, std::move(events));
      g_signal_connect(view.spin->Entry(), "focus-out-event",
                       G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer data) -> gboolean {
                         auto* v = static_cast<View*>(data);
                         v->owner->Report([&] { v->owner->form_->SpinEditExit(*v->control); });
                         // FALSE lets GTK's own focus-out handling of the entry run too.
                         return FALSE;
                       }),
                       &view);
      return view.spin->Widget();
    }
    case TControlKind::Memo:
      return CreateMemo(view);
    case TControlKind::TabSheet:
      return nullptr;
  }
  return nullptr;
}

GtkWidget* ConfigWindow::CreatePageControl(View& view) {
  const TControl& control = *view.control;
  std::vector<std::string> captions;
  std::vector<std::string> names;
  for (TControl* other : form_->Controls()) {
    // Captions are gathered in the model's order, the same order Create numbers the sheets by, so
    // page i is names[i]; names is captured by copy for the callback.
    if (other->Kind == TControlKind::TabSheet && other->Parent == control.Name) {
      captions.push_back(TextOf(*other).mnemonic);
      names.push_back(other->Name);
    }
  }
  view.pages = std::make_unique<PageControl>(
      control.Width, control.Height, captions,
      [this, names](int page) { Report([&] { form_->PageSelected(names.at(page)); }); });
  return view.pages->Widget();
}

GtkWidget* ConfigWindow::CreateToggle(View& view) {
  const TControl& control = *view.control;
  const std::string caption = TextOf(control).mnemonic;
  GtkWidget* toggle = nullptr;
  if (control.Kind == TControlKind::RadioButton) {
    // Radio buttons with the same parent exclude each other.
    GtkRadioButton* group = nullptr;
    // Of the earlier radio buttons with the same parent, the last one found becomes the group;
    // later controls have no widget yet, and joining any member joins the whole group.
    for (auto& other : views_) {
      if (other.get() != &view && other->widget && other->control->Parent == control.Parent &&
          other->control->Kind == TControlKind::RadioButton) {
        group = GTK_RADIO_BUTTON(other->widget);
      }
    }
    toggle = gtk_radio_button_new_with_mnemonic_from_widget(group, caption.c_str());
  } else {
    toggle = gtk_check_button_new_with_mnemonic(caption.c_str());
  }
  gtk_widget_set_size_request(toggle, control.Width, control.Height);
  // GTK emits "toggled" for the radio button that goes off as well as for the one that comes on,
  // so the model hears both.
  g_signal_connect(toggle, "toggled", G_CALLBACK(+[](GtkToggleButton* button, gpointer data) {
                     auto* v = static_cast<View*>(data);
                     const bool checked = gtk_toggle_button_get_active(button);
                     v->owner->Report([&] { v->owner->form_->CheckChanged(*v->control, checked); });
                   }),
                   &view);
  return toggle;
}

GtkWidget* ConfigWindow::CreateMemo(View& view) {
  // No scroll bars, but the text view still scrolls with its caret and clips what does not
  // fit.
  GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_EXTERNAL,
                                 GTK_POLICY_EXTERNAL);
  GtkWidget* text = gtk_text_view_new();
  gtk_style_context_add_class(gtk_widget_get_style_context(text), "memo");
  // A ReadOnly memo cannot be edited; with word wrap, a word too long for the line is broken
  // between characters.
  gtk_text_view_set_editable(GTK_TEXT_VIEW(text), !view.control->ReadOnly);
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(text),
                              view.control->WordWrap ? GTK_WRAP_WORD_CHAR : GTK_WRAP_NONE);
  gtk_text_view_set_left_margin(GTK_TEXT_VIEW(text), 2);
  gtk_text_view_set_top_margin(GTK_TEXT_VIEW(text), 2);
  gtk_container_add(GTK_CONTAINER(scroller), text);
  view.memo = gtk_text_view_get_buffer(GTK_TEXT_VIEW(text));
  // The widget placed is the scroller, so the text view is kept for OnKeyPress to tell when the
  // memo has the focus.
  view.focusTarget = text;
  return scroller;
}

void ConfigWindow::SetFocusChains() {
  // The tab order of the form: per container, the focusable children by TabOrder.
  for (const auto& [name, container] : containers_) {
    std::vector<View*> children;
    for (auto& view : views_) {
      // Only widgets placed directly in this container count; tab sheets have no container and are
      // left out, as are controls with a negative TabOrder.
      if (view->control->Parent == name && view->control->TabOrder >= 0 && view->widget &&
          view->container == container) {
        children.push_back(view.get());
      }
    }
    // stable_sort keeps the model's order among equal TabOrder values.
    std::stable_sort(children.begin(), children.end(), [](const View* a, const View* b) {
      return a->control->TabOrder < b->control->TabOrder;
    });
    GList* chain = nullptr;
    for (const View* child : children) chain = g_list_append(chain, child->widget);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    if (chain) gtk_container_set_focus_chain(GTK_CONTAINER(container), chain);
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_list_free(chain);
  }
}

void ConfigWindow::Sync() {
  syncing_ = true;
  // The caption is read again, since the model can change it.
  gtk_window_set_title(GTK_WINDOW(window_), ToValidUtf8(form_->Window().Caption).c_str());
  for (auto& view : views_) SyncView(*view);
  syncing_ = false;
}

void ConfigWindow::SyncView(View& view) {
  const TControl& control = *view.control;
  if (!view.widget || control.Kind == TControlKind::TabSheet) return;
  GtkWidget* widget = view.widget;
  // Visibility, enabled state and position are applied again on every pass, so any change the
  // model makes to them shows.
  gtk_widget_set_visible(widget, control.Visible);
  gtk_widget_set_sensitive(widget, control.Enabled);
  gtk_fixed_move(GTK_FIXED(view.container), widget, control.Left, control.Top);
  const ControlText text = TextOf(control);
  gtk_widget_set_tooltip_text(widget, text.hint.empty() ? nullptr : text.hint.c_str());
  switch (control.Kind) {
    case TControlKind::Label:
      SyncLabel(view);
      break;
    case TControlKind::PageControl:
      SyncPageControl(view);
      break;
    case TControlKind::ComboBox:
      // Set only when it differs, so the widget is not reset needlessly.
      if (gtk_combo_box_get_active(GTK_COMBO_BOX(widget)) != control.ItemIndex) {
        gtk_combo_box_set_active(GTK_COMBO_BOX(widget), control.ItemIndex);
      }
      break;
    case TControlKind::ColorPicker:
      view.colors->Show(text.items, control.ItemColors, control.ItemIndex);
      break;
    case TControlKind::RadioButton:
    case TControlKind::CheckBox:
      if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget)) != control.Checked) {
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(widget), control.Checked);
      }
      break;
    case TControlKind::SpinEdit:
      // Only a changed text is written, so the entry the user is typing in is not rewritten when
      // the model holds the same text.
      if (view.spin->Text() != text.caption) view.spin->SetText(text.caption);
      break;
    case TControlKind::Memo:
      SyncMemo(view, text);
      break;
    default:
      break;
  }
}

void ConfigWindow::SyncLabel(View& view) {
  const TControl& control = *view.control;
  FormLabel& label = *view.label;
  label.Show(control);
  if (!control.Transparent) {
    // A transparent label keeps the background it has; otherwise the form's color is used when
    // ParentColor is set.
    label.SetBackground(ColorToRgba(control.ParentColor ? form_->Window().Color : control.Color));
  }
}

void ConfigWindow::SyncPageControl(View& view) {
  const TControl& control = *view.control;
  for (auto& other : views_) {
    const TControl& page = *other->control;
    if (page.Kind != TControlKind::TabSheet || page.Parent != control.Name) continue;
    // When no sheet matches ActivePage, the page shown stays as it is.
    view.pages->SetTabVisible(other->pageIndex, page.TabVisible);
    if (page.Name == control.ActivePage) view.pages->SetActivePage(other->pageIndex);
  }
  // Children that fill a page follow its size, which grows when the tab row goes.
  for (auto& other : views_) {
    // Every AlignClient control whose parent is a tab sheet takes the page's size, read after the
    // tab visibility above has been applied.
    const View* page = Find(other->control->Parent);
    if (!other->widget || !other->control->AlignClient || !page || page->pageIndex < 0) continue;
    gtk_widget_set_size_request(other->widget, view.pages->PageWidth(), view.pages->PageHeight());
  }
}

void ConfigWindow::SyncMemo(View& view, const ControlText& lines) {
  const std::string text = JoinLines(lines.items);
  GtkTextIter start;
  GtkTextIter end;
  gtk_text_buffer_get_bounds(view.memo, &start, &end);
  // The returned copy belongs to the caller and is freed below; comparing first keeps the buffer,
  // caret included, when the text is unchanged.
  gchar* shown = gtk_text_buffer_get_text(view.memo, &start, &end, FALSE);
  if (text != shown) gtk_text_buffer_set_text(view.memo, text.c_str(), -1);
  g_free(shown);
}

void ConfigWindow::Run(const DialogFormFactory& createForm) {
  // The model comes first because Build reads its window and controls; Sync runs after FormShow,
  // so what FormShow set is drawn before the window shows.
  form_ = createForm(*this);
  Build();
  form_->FormShow();
  Sync();
  gtk_widget_show(window_);
  gtk_window_present(GTK_WINDOW(window_));
  // FormShow can already have called Close; then no loop is started.
  if (closed_) return;
  loop_ = g_main_loop_new(nullptr, FALSE);
  g_main_loop_run(loop_);
}

void ConfigWindow::Close() {
  // The window is only hidden here and destroyed by the destructor; a Close before the loop runs
  // is caught by closed_ in Run.
  closed_ = true;
  gtk_widget_hide(window_);
  if (loop_ && g_main_loop_is_running(loop_)) g_main_loop_quit(loop_);
}

int32_t ConfigWindow::WindowLeft() {
  gint left = 0;
  gtk_window_get_position(GTK_WINDOW(window_), &left, nullptr);
  return left;
}

int32_t ConfigWindow::WindowTop() {
  gint top = 0;
  gtk_window_get_position(GTK_WINDOW(window_), nullptr, &top);
  return top;
}

void ConfigWindow::MoveWindow(int32_t left, int32_t top) {
  gtk_window_move(GTK_WINDOW(window_), left, top);
}

void ConfigWindow::ShowErrorBox(const std::string& text, const std::string& caption) {
  GtkWidget* box = gtk_message_dialog_new(GTK_WINDOW(window_), GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                          GTK_BUTTONS_OK, "%s", ToValidUtf8(text).c_str());
  gtk_window_set_title(GTK_WINDOW(box), ToValidUtf8(caption).c_str());
  gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
}

std::optional<int32_t> ConfigWindow::ChooseColor(int32_t initial) {
  return RunColorChooser(GTK_WINDOW(window_), initial);
}

void ConfigWindow::SetHintPause(int32_t) {
  // GTK 3 fixes the tooltip delay itself; its setting for it is ignored.
}

gboolean ConfigWindow::OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer self) {
  auto* window = static_cast<ConfigWindow*>(self);
  if (event->keyval == GDK_KEY_Escape) return TRUE;  // Escape does nothing in the dialog
  if (!IsEnterKey(event->keyval)) return FALSE;
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window->window_));
  // A focused push button gets Enter back through FALSE, so GTK activates it; with the memo's text
  // view focused, TRUE is returned without clicking the default button.
  for (auto& view : window->views_) {
    if (!view->widget) continue;
    const TControlKind kind = view->control->Kind;
    // A focused push button takes Enter itself, and so does the read-me text.
    if (kind == TControlKind::Button && focus == view->widget) return FALSE;
    if (kind == TControlKind::Memo && focus == view->focusTarget) {
      return TRUE;
    }
  }
  // Otherwise Enter clicks the first control marked IsDefault in model order, and the key is
  // consumed even when there is none.
  for (auto& view : window->views_) {
    if (view->control->IsDefault) {
      window->Report([&] { window->form_->Click(*view->control); });
      break;
    }
  }
  return TRUE;
}

gboolean ConfigWindow::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<ConfigWindow*>(self)->Close();  // closing writes nothing
  // TRUE keeps GTK from destroying the window; the destructor does that.
  return TRUE;
}

}  // namespace saver::linux_platform
