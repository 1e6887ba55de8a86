#include "platform/linux/flash/page_trace.h"

#include <cstdlib>
#include <string>

#include "platform/linux/base/startup_trace.h"
#include "platform/linux/flash/page_script.h"

namespace saver::linux_platform {

void TracePage(WebKitUserContentManager* content) {
  AddPageStartScript(content, "window.saverTrace = true;");
}

void TracePageEvent(std::string_view message) {
  std::size_t space = message.rfind(' ');
  if (space == std::string_view::npos) return;
  double at = std::strtod(std::string(message.substr(space + 1)).c_str(), nullptr);
  TraceStartupAt(message.substr(0, space), at);
}

}  // namespace saver::linux_platform
