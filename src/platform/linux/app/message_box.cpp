#include "platform/linux/app/message_box.h"

#include "platform/linux/base/text_encoding.h"

namespace saver::linux_platform {
namespace {

// Windows writes line breaks as CR LF; GTK would show the CR.
std::string WithUnixLineBreaks(const std::string& text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    result.push_back(text[i]);
  }
  return result;
}

// Without a window manager nobody would give the box the keyboard.
gboolean TakeFocus(GtkWidget* widget, GdkEvent*, gpointer) {
  gdk_window_focus(gtk_widget_get_window(widget), GDK_CURRENT_TIME);
  return FALSE;
}

// GTK 3 message boxes show no icon of their own; the system's information box has one.
void AddInformationIcon(GtkWidget* dialog) {
  GtkWidget* image = gtk_image_new_from_icon_name("dialog-information", GTK_ICON_SIZE_DIALOG);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(dialog), image);
  G_GNUC_END_IGNORE_DEPRECATIONS
  gtk_widget_show(image);
}

}  // namespace

MessageBoxAnswer RunMessageBox(GtkWindow* owner, const std::string& text,
                               const std::string& caption, MessageBoxButtons buttons,
                               MessageBoxIcon icon) {
  GtkMessageType type = icon == MessageBoxIcon::Information ? GTK_MESSAGE_INFO : GTK_MESSAGE_OTHER;
  GtkButtonsType gtkButtons =
      buttons == MessageBoxButtons::YesNo ? GTK_BUTTONS_YES_NO : GTK_BUTTONS_OK;
  GtkWidget* dialog = gtk_message_dialog_new(owner, GTK_DIALOG_MODAL, type, gtkButtons, "%s",
                                             ToValidUtf8(WithUnixLineBreaks(text)).c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), ToValidUtf8(caption).c_str());
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  if (icon == MessageBoxIcon::Information) AddInformationIcon(dialog);
  g_signal_connect(dialog, "map-event", G_CALLBACK(TakeFocus), nullptr);
  gint response = gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  if (buttons == MessageBoxButtons::Ok) return MessageBoxAnswer::Ok;
  return response == GTK_RESPONSE_YES ? MessageBoxAnswer::Yes : MessageBoxAnswer::No;
}

}  // namespace saver::linux_platform
