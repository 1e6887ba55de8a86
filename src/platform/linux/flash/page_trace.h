#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

namespace saver::linux_platform {

// Start-up timeline of the web engine (see startup_trace.h): the page posts "trace <what>
// <Date.now()>" messages once this has run on its content manager.
void TracePage(WebKitUserContentManager* content);

// One "<what> <Date.now()>" message from the page.
void TracePageEvent(std::string_view message);

}  // namespace saver::linux_platform
