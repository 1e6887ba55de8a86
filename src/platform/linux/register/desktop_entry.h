#pragma once

#include <string>

namespace saver::linux_platform {

// The desktop entry through which the screen-saver daemons that read the folder
// applications/screensavers/ (MATE's, Xfce's) find a saver: it runs the saver with "--root",
// and they hand it their window in $XSCREENSAVER_WINDOW.

// "flashsaver-<name>-<8 hex digits of the path's hash>.desktop": one file per saver path, so
// two savers of one name do not share it. Characters a desktop file id does not take become
// "_".
std::string DesktopEntryFileName(const std::string& saverName, const std::string& saverPath);

// The entry's text.
std::string DesktopEntryText(const std::string& saverName, const std::string& saverPath);

// One argument of an Exec key: quoted and escaped where the desktop entry rules ask, "%"
// doubled, then escaped as a string value.
std::string DesktopExecArgument(const std::string& argument);

}  // namespace saver::linux_platform
