#pragma once

#include <string>

namespace saver::linux_platform {

// The desktop entry through which the screen-saver daemons that read the folder
// applications/screensavers/ (MATE's, Xfce's) find a saver: it runs the saver with "--root",
// and they hand it their window in $XSCREENSAVER_WINDOW. Shown only in those desktops, as
// xscreensaver's own entries are: other desktops' menus would list it as a program, and
// MATE's menu leaves out an entry marked NoDisplay. MATE's screen saver runs only programs in
// its own and xscreensaver's folders of savers (/usr/libexec/xscreensaver).

// "flashsaver-<name>-<8 hex digits of the path's hash>.desktop": one file per saver path, so
// two savers of one name do not share it. Characters a desktop file id does not take become
// "_".
std::string DesktopEntryFileName(const std::string& saverName, const std::string& saverPath);

// Whether an entry can name the saver at saverPath: the desktops read entries with GLib, which
// takes only UTF-8, and an entry's values have no escape for other bytes.
bool DesktopEntryCanHold(const std::string& saverPath);

// The entry's text; saverPath must be one an entry can hold.
std::string DesktopEntryText(const std::string& saverName, const std::string& saverPath);

// One argument of an Exec key: quoted and escaped where the desktop entry rules ask, "%"
// doubled, then escaped as a string value.
std::string DesktopExecArgument(const std::string& argument);

}  // namespace saver::linux_platform
