#pragma once

#include <string>

namespace saver::linux_platform {

// Whether the desktop may be asked to open this address: web pages and mail addresses only,
// so that a link can never run a program or open a local file.
bool IsOpenableAddress(const std::string& target);

// Hands a web or mail address to the desktop's default handler (GIO). Other targets, and a
// desktop without a handler, do nothing; the result is not reported, as on Windows.
void OpenWithDesktop(const std::string& target);

}  // namespace saver::linux_platform
