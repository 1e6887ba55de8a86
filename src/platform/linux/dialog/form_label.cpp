/*
 * Draws a text label on a drawing area, using a Pango layout that is rebuilt on every size update
 * and every draw. Each setter stores text, style or size settings and then calls UpdateSize, which
 * either requests the fixed size or measures a fresh layout. OnDraw builds the same layout, paints
 * the optional background and shows the text. A cursor can be set only once the widget has a
 * GdkWindow, so ApplyCursor runs both when the hand flag changes and on realize. The click
 * callback runs only on a primary-button release.
 */
#include "platform/linux/dialog/form_label.h"

#include "platform/linux/base/text_encoding.h"

namespace saver::linux_platform {

FormLabel::FormLabel() {
  area_ = gtk_drawing_area_new();
  // Sinking the floating reference keeps the widget alive until the destructor's unref, whatever
  // containers it is added to.
  g_object_ref_sink(area_);
  // A drawing area gets no button events by default; without the release mask OnRelease would
  // never run.
  gtk_widget_add_events(area_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
  g_signal_connect(area_, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(area_, "button-release-event", G_CALLBACK(OnRelease), this);
  g_signal_connect(area_, "realize", G_CALLBACK(OnRealize), this);
  UpdateSize();
}

FormLabel::~FormLabel() {
  // Disconnecting first stops a widget that a container still holds from calling handlers with a
  // dangling this.
  g_signal_handlers_disconnect_by_data(area_, this);
  g_object_unref(area_);
}

void FormLabel::SetText(const std::string& utf8) {
  text_ = utf8;
  UpdateSize();
}

void FormLabel::SetStyle(const TextStyle& style) {
  style_ = style;
  UpdateSize();
}

void FormLabel::SetFixedSize(int width, int height, bool rightAligned, bool wordWrap) {
  width_ = width;
  height_ = height;
  rightAligned_ = rightAligned;
  wordWrap_ = wordWrap;
  UpdateSize();
}

void FormLabel::Show(const TControl& control) {
  const ControlText text = TextOf(control);
  SetText(text.caption);
  SetStyle(StyleOf(control.Font));
  // AutoSize passes -1 for both sides so that UpdateSize measures the text; alignment and wrapping
  // matter only at a fixed width.
  if (control.AutoSize) {
    SetFixedSize(-1, -1, false, false);
  } else {
    SetFixedSize(control.Width, control.Height, control.Alignment == TAlignment::RightJustify,
                 control.WordWrap);
  }
  SetHandCursor(control.Cursor == TCursor::HandPoint);
  SetHint(text.hint);
}

void FormLabel::SetHint(const std::string& utf8) {
  // An empty hint passes null, which removes any tooltip instead of showing an empty one.
  gtk_widget_set_tooltip_text(area_, utf8.empty() ? nullptr : utf8.c_str());
}

void FormLabel::SetHandCursor(bool hand) {
  hand_ = hand;
  ApplyCursor();
}

void FormLabel::SetBackground(const GdkRGBA& color) {
  paintBackground_ = true;
  background_ = color;
  gtk_widget_queue_draw(area_);
}

PangoLayout* FormLabel::MakeLayout() const {
  // Nothing is cached: every measure and every draw sees the latest text, style and size settings.
  PangoLayout* layout = gtk_widget_create_pango_layout(area_, text_.c_str());
  PangoFontDescription* font = pango_font_description_new();
  const std::string families = InstalledFamilies(style_.fontName);
  pango_font_description_set_family(font, families.c_str());
  // pixelHeight is in pixels while the absolute size is in Pango units, e.g. 11 px becomes 11 *
  // 1024.
  pango_font_description_set_absolute_size(font, style_.pixelHeight * PANGO_SCALE);
  pango_font_description_set_weight(font, style_.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  if (style_.underline) {
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  }
  // Width, alignment and wrapping apply only to a fixed width; with -1 the layout is as wide as
  // its longest line.
  if (width_ >= 0) {
    pango_layout_set_width(layout, width_ * PANGO_SCALE);
    pango_layout_set_alignment(layout, rightAligned_ ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
    if (wordWrap_) {
      pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    } else {
      // One line: a fixed-size label cuts off what does not fit.
      pango_layout_set_width(layout, -1);
    }
  }
  return layout;
}

void FormLabel::UpdateSize() {
  // A fixed size needs both sides. With width 100 and height -1 the text is measured instead,
  // wrapped at 100 pixels when wordWrap is set.
  if (width_ >= 0 && height_ >= 0) {
    gtk_widget_set_size_request(area_, width_, height_);
  } else {
    PangoLayout* layout = MakeLayout();
    int w = 0;
    int h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    gtk_widget_set_size_request(area_, w, h);
  }
  // Text or style can change while the size stays the same, so the redraw is queued explicitly.
  gtk_widget_queue_draw(area_);
}

void FormLabel::ApplyCursor() {
  GdkWindow* window = gtk_widget_get_window(area_);
  // Before realize there is no GdkWindow; OnRealize calls this again once there is one.
  if (!window) return;
  // A null cursor makes the window fall back to its parent's cursor.
  GdkCursor* cursor =
      hand_ ? gdk_cursor_new_from_name(gtk_widget_get_display(area_), "pointer") : nullptr;
  gdk_window_set_cursor(window, cursor);
  if (cursor) g_object_unref(cursor);
}

gboolean FormLabel::OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self) {
  auto* label = static_cast<FormLabel*>(self);
  const int width = gtk_widget_get_allocated_width(widget);
  if (label->paintBackground_) {
    gdk_cairo_set_source_rgba(cr, &label->background_);
    cairo_paint(cr);
  }
  PangoLayout* layout = label->MakeLayout();
  int x = 0;
  // One-line fixed labels are aligned by hand because MakeLayout cleared their layout width, so
  // Pango has no box to align in. With an allocated width of 80 and text 50 wide, x = 30. Text
  // wider than the label gets a negative x and loses its left end.
  if (label->width_ >= 0 && !label->wordWrap_ && label->rightAligned_) {
    int w = 0;
    int h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    x = width - w;
  }
  GdkRGBA color{0, 0, 0, 1};
  // A colour of -1 takes the theme colour for the current state, so a disabled label picks up the
  // sheet's :disabled grey.
  if (label->style_.color >= 0) {
    color = ColorToRgba(label->style_.color);
  } else {
    gtk_style_context_get_color(gtk_widget_get_style_context(widget),
                                gtk_widget_get_state_flags(widget), &color);
  }
  gdk_cairo_set_source_rgba(cr, &color);
  cairo_move_to(cr, x, 0);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  // FALSE lets any later draw handlers run as well.
  return FALSE;
}

gboolean FormLabel::OnRelease(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* label = static_cast<FormLabel*>(self);
  // Returning FALSE for other buttons, or when there is no callback, lets the event propagate;
  // TRUE stops it once it is handled.
  if (event->button != GDK_BUTTON_PRIMARY || !label->click_) return FALSE;
  label->click_();
  return TRUE;
}

void FormLabel::OnRealize(GtkWidget*, gpointer self) {
  static_cast<FormLabel*>(self)->ApplyCursor();
}

}  // namespace saver::linux_platform
