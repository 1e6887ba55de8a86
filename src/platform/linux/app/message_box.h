#pragma once

#include <gtk/gtk.h>

#include <string>

#include "platform/player_host.h"

namespace saver::linux_platform {

// A modal GTK message box with the system's texts and buttons. owner may be null (owned by
// the application); the box then stays above full-screen windows by itself. Closing it
// without a button answers No (Yes/No) or OK.
MessageBoxAnswer RunMessageBox(GtkWindow* owner, const std::string& text,
                               const std::string& caption, MessageBoxButtons buttons,
                               MessageBoxIcon icon);

}  // namespace saver::linux_platform
