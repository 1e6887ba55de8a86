#pragma once

#include <webkit2/webkit2.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ruffle/page_access.h"

namespace saver::linux_platform {

// Answers the player page's requests on its URI scheme by the access rules: the page's own
// files from the program, Ruffle's from its folder, the current movie from memory; anything
// else is "not found". Requests that arrive after the server is gone are refused.
class SchemeServer {
 public:
  // Registers the scheme on the context, serving by the given rules.
  SchemeServer(WebKitWebContext* context, ruffle::PageAccess& access, std::string ruffleFolder);
  ~SchemeServer();
  SchemeServer(const SchemeServer&) = delete;
  SchemeServer& operator=(const SchemeServer&) = delete;

  // From now on "movie/<generation>.swf" is these bytes, and no other movie can be read.
  void ServeMovie(uint32_t generation, std::shared_ptr<const std::string> bytes);
  void StopServingMovie();

  struct Handle;

 private:
  void Serve(WebKitURISchemeRequest* request);
  void ServeRuffleFile(WebKitURISchemeRequest* request, const std::string& name);

  ruffle::PageAccess& access_;
  std::string ruffleFolder_;
  std::shared_ptr<const std::string> movie_;
  std::shared_ptr<Handle> handle_;
};

}  // namespace saver::linux_platform
