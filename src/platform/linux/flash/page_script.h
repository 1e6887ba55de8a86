#pragma once

#include <webkit2/webkit2.h>

namespace saver::linux_platform {

// Runs source in the top frame of every page of the content manager, before the page's own
// scripts.
void AddPageStartScript(WebKitUserContentManager* content, const char* source);

}  // namespace saver::linux_platform
