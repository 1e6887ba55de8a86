#include "platform/linux/gui/page_trace.h"

#include <cstdlib>
#include <string>

#include "platform/linux/gui/startup_trace.h"

namespace saver::linux_platform {

void TracePage(WebKitUserContentManager* content) {
  WebKitUserScript* script =
      webkit_user_script_new("window.saverTrace = true;", WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

void TracePageEvent(std::string_view message) {
  std::size_t space = message.rfind(' ');
  if (space == std::string_view::npos) return;
  double at = std::strtod(std::string(message.substr(space + 1)).c_str(), nullptr);
  TraceStartupAt(message.substr(0, space), at);
}

}  // namespace saver::linux_platform
